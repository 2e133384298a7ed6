#pragma once

#include <QString>

#include <cstring>

#include <link.h>

// Whether a library whose path contains `name` is mapped into this process.
inline bool isLoaded(const QString &name) {
    const QByteArray wanted = name.toUtf8();
    const auto matches = [](dl_phdr_info *library, size_t, void *wanted) {
        return std::strstr(library->dlpi_name, static_cast<const QByteArray *>(wanted)->constData()) ? 1 : 0;
    };
    return dl_iterate_phdr(matches, const_cast<QByteArray *>(&wanted)) != 0;
}
