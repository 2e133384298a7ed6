#include "support/date_time_fixtures.h"
#include "support/scoped_time_zone.h"
#include "util/timestamp.h"

#include <QTest>

namespace {

// Equal instants are not enough: the zone kind and the calendar fields must match too.
void compareFields(const QDateTime &actual, const QDateTime &expected) {
    QCOMPARE(actual.timeSpec(), expected.timeSpec());
    QCOMPARE(actual.date(), expected.date());
    QCOMPARE(actual.time(), expected.time());
}

} // namespace

class TestTimestamp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsIsoTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("date only") << QStringLiteral("2025-03-05") << local(2025, 3, 5, 0, 0);
        QTest::newRow("hours and minutes") << QStringLiteral("2025-03-05T14:30") << local(2025, 3, 5, 14, 30);
        QTest::newRow("blank before the time")
            << QStringLiteral("2025-03-05 14:30:15") << local(2025, 3, 5, 14, 30, 15);
        QTest::newRow("local with fraction")
            << QStringLiteral("2025-03-05T23:59:59.999") << local(2025, 3, 5, 23, 59, 59, 999);
        QTest::newRow("Z") << QStringLiteral("2025-03-05T14:30:00.000Z") << utc(2025, 3, 5, 14, 30);
        QTest::newRow("minutes and Z") << QStringLiteral("2025-03-05T14:30Z") << utc(2025, 3, 5, 14, 30);
        QTest::newRow("one fraction digit")
            << QStringLiteral("2025-03-05T14:30:00.5Z") << utc(2025, 3, 5, 14, 30, 0, 500);
        QTest::newRow("two fraction digits")
            << QStringLiteral("2025-03-05T14:30:00.25Z") << utc(2025, 3, 5, 14, 30, 0, 250);
        QTest::newRow("nanoseconds cut to milliseconds")
            << QStringLiteral("2025-03-05T14:30:00.123999999Z") << utc(2025, 3, 5, 14, 30, 0, 123);
        QTest::newRow("offset with colon")
            << QStringLiteral("2025-03-05T14:30:00+05:30") << utc(2025, 3, 5, 9, 0);
        QTest::newRow("offset without colon")
            << QStringLiteral("2025-03-05T14:30:00-0800") << utc(2025, 3, 5, 22, 30);
        QTest::newRow("offset in hours") << QStringLiteral("2025-03-05T14:30+05") << utc(2025, 3, 5, 9, 30);
        QTest::newRow("zero offset") << QStringLiteral("2025-03-05T14:30:00-00:00")
                                     << utc(2025, 3, 5, 14, 30);
        QTest::newRow("offset moves to the day before")
            << QStringLiteral("2025-03-05T02:00:00+05:30") << utc(2025, 3, 4, 20, 30);
        QTest::newRow("offset moves to the next year")
            << QStringLiteral("2025-12-31T23:00:00-05:00") << utc(2026, 1, 1, 4, 0);
        QTest::newRow("leap day") << QStringLiteral("2024-02-29T00:00:00Z") << utc(2024, 2, 29, 0, 0);
    }
    void readsIsoTexts() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto timestamp = parseIsoTimestamp(text);
        QVERIFY(timestamp.has_value());
        QVERIFY(timestamp->isValid());
        compareFields(*timestamp, expected);
    }

    void refusesOtherTexts_data() {
        QTest::addColumn<QString>("text");
        const char *const texts[] = {
            "",
            "2025-02-30",
            "2025-02-29",
            "2025-13-01",
            "2025-00-10",
            "2025-3-5",
            "25-03-05",
            "2025/03/05",
            "20250305",
            " 2025-03-05",
            "2025-03-05 ",
            "2025-03-05Z",
            "2025-03-05T",
            "2025-03-05t14:30",
            "2025-03-05T14",
            "2025-03-05T1430",
            "2025-03-05T25:00",
            "2025-03-05T24:00:00",
            "2025-03-05T14:60",
            "2025-03-05T14:30:60",
            "2025-03-05T14:30.5",
            "2025-03-05T14:30:00.",
            "2025-03-05T14:30:00,5",
            "2025-03-05T14:30:00z",
            "2025-03-05T14:30:00 Z",
            "2025-03-05T14:30:00Zjunk",
            "2025-03-05T14:30:00+5:30",
            "2025-03-05T14:30:00+05:",
            "2025-03-05T14:30:00+053",
            "2025-03-05T14:30:00+05:30:00",
            "2025-03-05T14:30:00+24:00",
            "2025-03-05T14:30:00+05:60",
            "not a date",
        };
        for (const char *text : texts)
            QTest::addRow("\"%s\"", text) << QString::fromLatin1(text);
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٢٠٢٥-03-05");
        QTest::newRow("full-width digits") << QStringLiteral("２０２５-03-05");
    }
    void refusesOtherTexts() {
        QFETCH(QString, text);
        QCOMPARE(parseIsoTimestamp(text), std::nullopt);
    }

    // A text without zone means the same wall-clock fields wherever the program runs.
    void localFieldsDoNotDependOnZone_data() { addTimeZoneRows(); }
    void localFieldsDoNotDependOnZone() {
        QFETCH(QByteArray, zone);
        const ScopedTimeZone timeZone(zone);
        compareFields(*parseIsoTimestamp(u"2025-03-05T14:30:00"), local(2025, 3, 5, 14, 30));
        compareFields(*parseIsoTimestamp(u"2025-03-05T14:30:00Z"), utc(2025, 3, 5, 14, 30));
    }

    // 02:30 on 30 March 2025 does not exist in Berlin; the text still names a
    // moment, the one an hour later on the summer clock.
    void localTimeInClockGapMovesPastIt() {
        const ScopedTimeZone timeZone("Europe/Berlin");
        const auto timestamp = parseIsoTimestamp(u"2025-03-30T02:30:00");
        QVERIFY(timestamp.has_value());
        QVERIFY(timestamp->isValid());
        compareFields(*timestamp, local(2025, 3, 30, 3, 30));
        QCOMPARE(timestamp->toUTC(), utc(2025, 3, 30, 1, 30));
    }

    // Lead actions send the wall-clock time the user picked, never converted to UTC.
    void writesLocalWallClockText_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<Qt::TimeSpec>("timeSpec");
        QTest::addColumn<QString>("text");
        const QByteArray india = "Asia/Kolkata";
        const QByteArray california = "America/Los_Angeles";
        QTest::newRow("follow-up at 09:05") << india << QDate(2025, 4, 1) << QTime(9, 5) << Qt::LocalTime
                                            << QStringLiteral("2025-04-01T09:05:00.000");
        QTest::newRow("the same fields west of UTC")
            << california << QDate(2025, 4, 1) << QTime(9, 5) << Qt::LocalTime
            << QStringLiteral("2025-04-01T09:05:00.000");
        QTest::newRow("seconds and milliseconds")
            << india << QDate(2025, 12, 31) << QTime(23, 59, 59, 999) << Qt::LocalTime
            << QStringLiteral("2025-12-31T23:59:59.999");
        QTest::newRow("a year of three digits") << india << QDate(999, 1, 2) << QTime(3, 4, 5, 6)
                                                << Qt::LocalTime << QStringLiteral("0999-01-02T03:04:05.006");
        QTest::newRow("a wall time the clock skips")
            << california << QDate(2025, 3, 9) << QTime(2, 30) << Qt::LocalTime
            << QStringLiteral("2025-03-09T02:30:00.000");
        QTest::newRow("a UTC value, as local wall-clock time")
            << india << QDate(2025, 4, 1) << QTime(3, 35) << Qt::UTC
            << QStringLiteral("2025-04-01T09:05:00.000");
    }
    void writesLocalWallClockText() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(Qt::TimeSpec, timeSpec);
        QFETCH(QString, text);
        const ScopedTimeZone timeZone(zone);
        QCOMPARE(formatLocalIsoDateTime(QDateTime(date, time, timeSpec)), text);
    }
};

QTEST_GUILESS_MAIN(TestTimestamp)
#include "tst_timestamp.moc"
