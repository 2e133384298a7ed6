#pragma once

#include <QByteArray>
#include <QFile>

// A figure of this process from /proc/self/status, in KiB: "VmRSS" for its
// resident memory now, "VmHWM" for its peak so far; -1 where there is none.
inline double processStatusKiB(const QByteArray &field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    return -1;
}
