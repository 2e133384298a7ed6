// Prints what reading and showing a long lead list costs: reading leads from
// JSON, reading their timestamps, and formatting one date per row.
#include "models/lead_model.h"
#include "util/date_format.h"
#include "util/timestamp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTextStream>

namespace {

constexpr int rows = 100'000;

QJsonObject leadJson(int i) {
    const QString stamp = QStringLiteral("2025-03-%1T14:30:00.000Z").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("L-%1").arg(i)},
                       {QStringLiteral("firstName"), QStringLiteral("Ravi")},
                       {QStringLiteral("lastName"), QStringLiteral("Kumar")},
                       {QStringLiteral("email"), QStringLiteral("ravi@example.com")},
                       {QStringLiteral("mobile"), QStringLiteral("9845000001")},
                       {QStringLiteral("city"), QStringLiteral("Pune")},
                       {QStringLiteral("state"), QStringLiteral("Maharashtra")},
                       {QStringLiteral("currentOwnerName"), QStringLiteral("Asha Rao")},
                       {QStringLiteral("status"), QStringLiteral("FOLLOW_UP")},
                       {QStringLiteral("createdAt"), stamp},
                       {QStringLiteral("updatedAt"), stamp}};
}

template <typename Work> void report(QTextStream &out, const char *what, int count, Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    const qint64 ns = timer.nsecsElapsed();
    out << what << ": " << ns / 1'000'000.0 << " ms in all, " << double(ns) / count << " ns each\n";
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QList<QJsonObject> objects;
    objects.reserve(rows);
    for (int i = 0; i < rows; ++i)
        objects.append(leadJson(i));

    QList<Lead> leads;
    leads.reserve(rows);
    report(out, "Lead::fromJson", rows, [&] {
        for (const QJsonObject &object : objects)
            leads.append(Lead::fromJson(object));
    });

    const QString text = QStringLiteral("2025-03-05T14:30:00.123+05:30");
    qint64 valid = 0;
    report(out, "parseIsoTimestamp", rows, [&] {
        for (int i = 0; i < rows; ++i)
            valid += parseIsoTimestamp(text).has_value();
    });

    report(out, "first formatDate (builds the formatter)", 1,
           [&] { formatDate(leads.first().updatedAt, DatePattern::monthDay); });
    qint64 characters = 0;
    report(out, "formatDate \"MMM dd\"", rows, [&] {
        for (const Lead &lead : leads)
            characters += formatDate(lead.updatedAt, DatePattern::monthDay).size();
    });
    report(out, "formatDate, four patterns in turn", rows, [&] {
        const QStringView patterns[] = {DatePattern::monthDay, DatePattern::date, DatePattern::dateTime,
                                        DatePattern::longDate};
        for (int i = 0; i < rows; ++i)
            characters += formatDate(leads.at(i).updatedAt, patterns[i % 4]).size();
    });
    out << "(checks: " << valid << " timestamps, " << characters << " characters)\n";
    return 0;
}
