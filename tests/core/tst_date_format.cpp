/*
 * Checks the text formatDate gives for fixed local and UTC values. One table pairs values with
 * patterns to cover the 12-hour clock, the month and day names and the year; a second runs a few
 * values under different process time zones. Bad input splits in two: an invalid value gives empty
 * text, while a refused pattern throws.
 */
#include "support/date_time_fixtures.h"
#include "support/scoped_time_zone.h"
#include "util/date_format.h"

#include <QTest>
#include <QTimeZone>

#include <stdexcept>

class TestDateFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatsByPattern_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const QString dateTime = DatePattern::dateTime.toString();
        QTest::newRow("afternoon") << local(2025, 3, 5, 15, 30) << dateTime
                                   << QStringLiteral("Mar 05, 2025 03:30 PM");
        QTest::newRow("just after noon")
            << local(2025, 3, 5, 12, 5) << dateTime << QStringLiteral("Mar 05, 2025 12:05 PM");
        // On the 12-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM, so 0:30 gives
        // 12:30 AM where 12:05 gives 12:05 PM.
        QTest::newRow("just after midnight")
            << local(2025, 3, 5, 0, 30) << dateTime << QStringLiteral("Mar 05, 2025 12:30 AM");
        QTest::newRow("UTC value shows its UTC clock")
            << utc(2025, 3, 5, 23, 30) << dateTime << QStringLiteral("Mar 05, 2025 11:30 PM");
        QTest::newRow("month and day")
            << local(2025, 3, 5, 9, 0) << DatePattern::monthDay.toString() << QStringLiteral("Mar 05");
        QTest::newRow("long date") << local(2025, 3, 5, 9, 0) << DatePattern::longDate.toString()
                                   << QStringLiteral("Wednesday, March 05, 2025");
        QTest::newRow("date") << local(2025, 3, 5, 9, 0) << DatePattern::date.toString()
                              << QStringLiteral("Mar 05, 2025");
        // The last days of December can fall in the next week-year ("YYYY").
        QTest::newRow("calendar year at the turn of the year")
            << local(2024, 12, 30, 9, 0) << DatePattern::date.toString() << QStringLiteral("Dec 30, 2024");
        // 1 January 2027 is a Friday in the last ISO week of 2026, so a week-based year would
        // print 2026 here.
        QTest::newRow("calendar year after the turn of the year")
            << local(2027, 1, 1, 9, 0) << DatePattern::date.toString() << QStringLiteral("Jan 01, 2027");
        QTest::newRow("a date before the Gregorian reform keeps its fields")
            << local(1500, 3, 5, 9, 0) << DatePattern::date.toString() << QStringLiteral("Mar 05, 1500");
    }
    void formatsByPattern() {
        QFETCH(QDateTime, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatDate(value, pattern), expected);
    }

    // The value's own fields are shown wherever the program runs, so neither a
    // UTC timestamp nor a local one moves to another day.
    void fieldsDoNotShiftWithTimeZone_data() { addTimeZoneRows(); }
    void fieldsDoNotShiftWithTimeZone() {
        QFETCH(QByteArray, zone);
        // Needs a name: a temporary would be gone before the formatDate calls below run.
        const ScopedTimeZone timeZone(zone);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Both offsets are taken for the same instant, so a daylight saving change cannot make
        // them differ.
        QCOMPARE(now.toLocalTime().offsetFromUtc(), QTimeZone(zone).offsetFromUtc(now)); // the zone took hold
        // Converted to local time, 23:30 UTC would become 6 March in a zone one hour ahead, and
        // 0:15 UTC below would become 4 March in a zone one hour behind.
        QCOMPARE(formatDate(utc(2025, 3, 5, 23, 30), DatePattern::monthDay), QStringLiteral("Mar 05"));
        QCOMPARE(formatDate(utc(2025, 3, 5, 0, 15), DatePattern::dateTime),
                 QStringLiteral("Mar 05, 2025 12:15 AM"));
        QCOMPARE(formatDate(local(2025, 3, 5, 23, 30), DatePattern::dateTime),
                 QStringLiteral("Mar 05, 2025 11:30 PM"));
    }

    void invalidValueGivesEmptyText() { QCOMPARE(formatDate(QDateTime(), DatePattern::date), QString()); }

    // The value is valid, so the exception can come only from the pattern.
    void refusedPatternThrows() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, formatDate(local(2025, 3, 5, 9, 0), u"MMM jj"));
    }
};

QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_date_format.moc"
