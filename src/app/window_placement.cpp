#include "app/window_placement.h"

#include "services/configuration_file.h"
#include "services/owner_only_settings.h"

#include <QWidget>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");

} // namespace

bool windowPlacement::restore(QWidget &window) {
    const QByteArray geometry = configurationFile::open().value(geometryKey).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void windowPlacement::save(const QWidget &window) {
    QSettings configuration = configurationFile::open();
    configuration.setValue(geometryKey, window.saveGeometry());
    writeOwnerOnly(configuration);
}
