#pragma once

#include <QDateTime>

#include <functional>

// The current moment, in local time. Whatever depends on today or on the hour asks
// one of these, so that tests can pin the moment.
using Clock = std::function<QDateTime()>;

// The machine's own clock, which the program reads.
inline QDateTime systemNow() {
    return QDateTime::currentDateTime();
}
