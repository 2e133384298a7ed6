#include "services/preferences.h"

#include "services/configuration_file.h"
#include "services/owner_only_settings.h"

QVariant ConfigurationPreferences::value(const QString &key) const {
    return configurationFile::open().value(key);
}

void ConfigurationPreferences::setValue(const QString &key, const QVariant &value) {
    QSettings configuration = configurationFile::open();
    configuration.setValue(key, value);
    writeOwnerOnly(configuration);
}
