#include "services/preferences.h"

#include "services/configuration_file.h"
#include "services/kept_settings.h"

QVariant ConfigurationPreferences::value(const QString &key) const {
    return configurationFile::open().value(key);
}

void ConfigurationPreferences::setValues(const QVariantMap &values) {
    keptSettings::change(configurationFile::userFile(), [&values](QSettings &configuration) {
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            configuration.setValue(value.key(), value.value());
    });
}
