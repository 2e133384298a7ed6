#include "app/window_placement.h"

#include "services/configuration_file.h"
#include "services/kept_settings.h"
#include "util/error.h"

#include <QDebug>
#include <QWidget>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");

} // namespace

bool windowPlacement::restore(QWidget &window) {
    const QByteArray geometry = configurationFile::open().value(geometryKey).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void windowPlacement::save(const QWidget &window) {
    const QByteArray geometry = window.saveGeometry();
    try {
        keptSettings::change(configurationFile::userFile(), [&geometry](QSettings &configuration) {
            configuration.setValue(geometryKey, geometry);
        });
    } catch (const StorageError &error) {
        qWarning().noquote() << error.text();
    }
}
