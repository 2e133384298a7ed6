#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the rest of a test in the time zone `name` (a TZ value such as
// "Europe/Berlin") and puts the previous one back when it ends.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray &name) : m_hadPrevious(qEnvironmentVariableIsSet("TZ")) {
        if (m_hadPrevious)
            m_previous = qgetenv("TZ");
        qputenv("TZ", name);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool m_hadPrevious;
    QByteArray m_previous;
};
