#include "services/owner_only_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;

// Makes `path` and whichever folders above it are missing, each for its owner
// alone; folders that are there already keep their permissions.
void makeOwnerOnlyFolder(const QString &path) {
    const QFileInfo folder(path);
    if (folder.exists())
        return;
    makeOwnerOnlyFolder(folder.absolutePath());
    QDir().mkdir(folder.absoluteFilePath(), ownerOnlyFolder);
}

} // namespace

void writeOwnerOnly(QSettings &settings) {
    const QFileInfo file(settings.fileName());
    makeOwnerOnlyFolder(file.absolutePath());
    if (file.exists())
        QFile::setPermissions(file.absoluteFilePath(), ownerOnlyFile);
    else
        QFile(file.absoluteFilePath()).open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnlyFile);
    settings.sync();
}
