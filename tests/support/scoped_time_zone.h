#pragma once

#include "support/scoped_environment.h"

#include <QByteArray>
#include <QTest>
#include <QtGlobal>

#include <ctime>
#include <optional>

// Runs the rest of a test in the time zone `name` (a TZ value such as
// "Europe/Berlin") and puts the previous one back when it ends.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray &name) {
        m_zone.emplace("TZ", name);
        tzset();
    }
    ~ScopedTimeZone() {
        m_zone.reset();
        tzset();
    }

private:
    std::optional<ScopedEnvironment> m_zone;
};

// A "zone" column with zones far apart: east and west of UTC, a half-hour and a
// quarter-hour offset, and the extremes where a UTC evening is already the next day.
inline void addTimeZoneRows() {
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("India, UTC+5:30") << QByteArray("Asia/Kolkata");
    QTest::newRow("California, UTC-8/-7") << QByteArray("America/Los_Angeles");
    QTest::newRow("Chatham, UTC+13:45") << QByteArray("Pacific/Chatham");
    QTest::newRow("Kiritimati, UTC+14") << QByteArray("Pacific/Kiritimati");
    QTest::newRow("Baker Island, UTC-12") << QByteArray("Etc/GMT+12");
    QTest::newRow("UTC") << QByteArray("UTC");
}
