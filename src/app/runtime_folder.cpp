#include "app/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder (not a link to one) of this user's that nobody else may enter.
bool isOwnPrivateFolder(const QString &path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

QString ownFallbackFolder() {
    const QString path = QDir::tempPath() + QStringLiteral("/tolvane-telecaller-%1").arg(getuid());
    // Made for the user alone; a folder already there must prove to be hers.
    mkdir(QFile::encodeName(path).constData(), 0700);
    if (!isOwnPrivateFolder(path)) {
        qWarning("Tolvane Telecaller Desktop: no usable runtime folder (XDG_RUNTIME_DIR), and %s is not "
                 "a folder of this user's alone; running without the single-instance claim.",
                 qPrintable(path));
        return {};
    }
    qWarning("Tolvane Telecaller Desktop: no usable runtime folder (XDG_RUNTIME_DIR); using %s instead.",
             qPrintable(path));
    return path;
}

} // namespace

QString runtimeFolder() {
    const QString desktops = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return desktops.isEmpty() ? ownFallbackFolder() : desktops;
}
