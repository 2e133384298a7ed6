#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>

// Memory given back to the allocator keeps what was written in it until it is
// used again, so that a secret would outlive its last holder. These overwrite
// the bytes when nothing else shares them, then let them go; a copy that others
// still share is left to its last holder.
inline void wipe(QByteArray &bytes) {
    if (bytes.isDetached())
        explicit_bzero(bytes.data(), std::size_t(bytes.capacity()));
    bytes = QByteArray();
}

inline void wipe(QString &text) {
    if (text.isDetached())
        explicit_bzero(text.data(), std::size_t(text.capacity()) * sizeof(QChar));
    text = QString();
}
