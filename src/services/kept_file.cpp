#include "services/kept_file.h"

#include "util/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString tr(const char *text) {
    return QCoreApplication::translate("KeptFile", text);
}

[[noreturn]] void fail(const char *what, const QString &path, int error) {
    throw StorageError(tr(what).arg(QDir::toNativeSeparators(path), qt_error_string(error)));
}

// Makes `path` and whichever folders above it are missing, each for its owner
// alone; folders that are there already keep their permissions.
void makeOwnerOnlyFolder(const QString &path) {
    const QFileInfo folder(path);
    if (folder.exists())
        return;
    makeOwnerOnlyFolder(folder.absolutePath());
    if (!QDir().mkdir(folder.absoluteFilePath(), ownerOnlyFolder) && !folder.exists())
        fail(QT_TRANSLATE_NOOP("KeptFile", "Could not make the folder %1: %2"), path, errno);
}

// The temporary file beside the kept one: its name, and the open descriptor.
struct Draft {
    QByteArray name;
    int descriptor = -1;
};

Draft openDraft(const QString &path) {
    Draft draft{QFile::encodeName(path) + ".XXXXXX"};
    draft.descriptor = ::mkostemp(draft.name.data(), O_CLOEXEC); // made 0600
    if (draft.descriptor < 0)
        fail(QT_TRANSLATE_NOOP("KeptFile", "Could not write %1: %2"), path, errno);
    return draft;
}

// Every byte reaches the disk, or the errno of the step that failed.
int writeOut(int descriptor, QByteArrayView contents) {
    while (!contents.isEmpty()) {
        const ssize_t written = ::write(descriptor, contents.data(), size_t(contents.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        contents = contents.sliced(written);
    }
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

} // namespace

void keptFile::write(const QString &path, const QByteArray &contents) {
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    const Draft draft = openDraft(path);
    int error = writeOut(draft.descriptor, contents);
    if (::close(draft.descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(draft.name.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(draft.name.constData());
        fail(QT_TRANSLATE_NOOP("KeptFile", "Could not write %1: %2"), path, error);
    }
}

void keptFile::empty(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    if (::truncate(name.constData(), 0) == 0 || errno == ENOENT)
        return;
    const int truncateError = errno;
    if (::unlink(name.constData()) != 0)
        fail(QT_TRANSLATE_NOOP("KeptFile", "Could not empty %1: %2"), path, truncateError);
}
