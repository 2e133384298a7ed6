/*
 * Builds leads as JSON objects and wraps them into compact response bodies, so that a test can
 * alter a lead before it is sent. Only the id and the status vary; the other fields are fixed.
 */
#include "support/lead_fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>

QJsonObject leadJson(const QString &id, const QString &status) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("firstName"), QStringLiteral("Ravi")},
                       {QStringLiteral("lastName"), QStringLiteral("Kumar")},
                       {QStringLiteral("mobile"), QStringLiteral("9845000001")},
                       {QStringLiteral("city"), QStringLiteral("Pune")},
                       {QStringLiteral("state"), QStringLiteral("Maharashtra")},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("createdAt"), QStringLiteral("2025-02-01T09:00:00.000Z")},
                       {QStringLiteral("updatedAt"), QStringLiteral("2025-03-01T09:00:00.000Z")}};
}

QString backendTimestamp(const QDateTime &instant) {
    // The "Z" in the format is literal text and converts nothing, so the instant must be turned
    // into UTC first: 14:30 at +05:30 becomes 09:00:00.000Z.
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QByteArray leadsAnswer(const QList<QJsonObject> &leads) {
    // An empty list still yields the key, as {"leads":[]}.
    QJsonArray array;
    for (const QJsonObject &lead : leads)
        array.append(lead);
    return QJsonDocument(QJsonObject{{QStringLiteral("leads"), array}}).toJson(QJsonDocument::Compact);
}

QByteArray leadAnswer(const QJsonObject &lead) {
    return QJsonDocument(QJsonObject{{QStringLiteral("lead"), lead}}).toJson(QJsonDocument::Compact);
}
