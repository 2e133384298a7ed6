#pragma once

#include <QString>

#include <chrono>

// Where the backend is and whom to trust for it. The build gives the default
// address; the configuration file (~/.config/Tolvane/telecaller.conf, falling
// back to the system's /etc/xdg/Tolvane/telecaller.conf) may override it under
// backend/apiBaseUrl and name a PEM file of extra trusted CA certificates, added
// to the system's, under backend/extraCaCertificates. That file is the program's
// configuration only; the stored session lives elsewhere.
struct BackendSettings {
    QString apiBaseUrl = defaultApiBaseUrl();
    // Empty: the system's roots only. A relative path in the configuration is
    // taken from the directory of the configuration file that set it.
    QString extraCaCertificatesFile;
    // A backend that sends nothing for this long fails the call.
    std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(30);
    // A call still unfinished after this long fails, however steadily its answer
    // comes (backend/callDeadlineSeconds in the configuration file).
    std::chrono::milliseconds callDeadline = std::chrono::minutes(5);
    // The largest answer taken, in bytes after gzip or deflate decoding
    // (backend/answerSizeLimitMiB in the configuration file, in MiB).
    qint64 answerSizeLimit = 512 * 1024 * 1024LL;

    static QString defaultApiBaseUrl();
    static BackendSettings fromConfiguration();
};
