#include "services/backend_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// A whole number from the configuration, or the default when the key is
// absent. Anything else reads as 0, which Backend reports as a configuration error.
qint64 configuredNumber(const QSettings &configuration, const QString &key, qint64 fallback) {
    if (!configuration.contains(key))
        return fallback;
    bool isNumber = false;
    const qint64 number = configuration.value(key).toString().trimmed().toLongLong(&isNumber);
    return isNumber ? number : 0;
}

} // namespace

QString BackendSettings::defaultApiBaseUrl() {
    return QStringLiteral(TOLVANE_DEFAULT_API_BASE_URL);
}

BackendSettings BackendSettings::fromConfiguration() {
    // On Linux the native format is an INI file named telecaller.conf.
    const QSettings configuration(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tolvane"),
                                  QStringLiteral("telecaller"));
    BackendSettings settings;
    settings.callDeadline = std::chrono::seconds(
        configuredNumber(configuration, QStringLiteral("backend/callDeadlineSeconds"), 5 * 60));
    settings.answerSizeLimit =
        configuredNumber(configuration, QStringLiteral("backend/answerSizeLimitMiB"), 512) * 1024 * 1024;
    settings.apiBaseUrl =
        configuration.value(QStringLiteral("backend/apiBaseUrl"), settings.apiBaseUrl).toString();
    const QString caFile = configuration.value(QStringLiteral("backend/extraCaCertificates")).toString();
    if (!caFile.isEmpty())
        settings.extraCaCertificatesFile = QFileInfo(configuration.fileName()).dir().absoluteFilePath(caFile);
    return settings;
}
