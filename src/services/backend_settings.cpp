#include "services/backend_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString BackendSettings::defaultApiBaseUrl() {
    return QStringLiteral(TOLVANE_DEFAULT_API_BASE_URL);
}

BackendSettings BackendSettings::fromConfiguration() {
    // On Linux the native format is an INI file named telecaller.conf.
    const QSettings configuration(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tolvane"),
                                  QStringLiteral("telecaller"));
    BackendSettings settings;
    settings.apiBaseUrl =
        configuration.value(QStringLiteral("backend/apiBaseUrl"), settings.apiBaseUrl).toString();
    const QString caFile = configuration.value(QStringLiteral("backend/extraCaCertificates")).toString();
    if (!caFile.isEmpty())
        settings.extraCaCertificatesFile = QFileInfo(configuration.fileName()).dir().absoluteFilePath(caFile);
    return settings;
}
