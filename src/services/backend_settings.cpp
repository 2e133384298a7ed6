#include "services/backend_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// A whole number of units from the configuration, times the unit's size, or
// the default when the key is absent. Anything else, or a number too large,
// reads as 0, which Backend reports as a configuration error.
qint64 configuredAmount(const QSettings &configuration, const QString &key, qint64 unit, qint64 fallback) {
    if (!configuration.contains(key))
        return fallback;
    bool isNumber = false;
    const qint64 number = configuration.value(key).toString().trimmed().toLongLong(&isNumber);
    qint64 amount = 0;
    return isNumber && !qMulOverflow(number, unit, &amount) ? amount : 0;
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
    settings.callDeadline = std::chrono::milliseconds(configuredAmount(
        configuration, QStringLiteral("backend/callDeadlineSeconds"), 1000, settings.callDeadline.count()));
    settings.answerSizeLimit = configuredAmount(configuration, QStringLiteral("backend/answerSizeLimitMiB"),
                                                1024 * 1024, settings.answerSizeLimit);
    settings.apiBaseUrl =
        configuration.value(QStringLiteral("backend/apiBaseUrl"), settings.apiBaseUrl).toString();
    const QString caFile = configuration.value(QStringLiteral("backend/extraCaCertificates")).toString();
    if (!caFile.isEmpty())
        settings.extraCaCertificatesFile = QFileInfo(configuration.fileName()).dir().absoluteFilePath(caFile);
    return settings;
}
