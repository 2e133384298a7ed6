/*
 * Mounts a tmpfs of a given number of pages over a temporary folder, so that tests meet real disk
 * errors. Check isMounted() before filling or remounting: without the mount, path() is an ordinary
 * folder on the host's disk.
 */
#include "support/small_file_system.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

SmallFileSystem::SmallFileSystem(int pages) {
    // With 4096-byte pages, the default of 64 gives "size=262144,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(pages * pageSize()) + ",mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_why = QStringLiteral("a tmpfs could not be mounted (%1); these tests need root, as they have in CI")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH lets the unmount go through even while a file in it is still open. It runs before
    // the members are destroyed, so QTemporaryDir then removes the bare folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

qint64 SmallFileSystem::pageSize() {
    return ::sysconf(_SC_PAGESIZE);
}

qint64 SmallFileSystem::freePages() const {
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(path()).constData(), &status) != 0)
        return -1;
    return qint64(status.f_bavail) * qint64(status.f_frsize) / pageSize();
}

// Writes until the disk takes no more, then cuts the end off the filler: one that reached 60 pages
// is cut to 58 for `pages` = 2. The filler must have grown to at least `pages` pages.
void SmallFileSystem::leaveFree(int pages) {
    const QByteArray filler = QFile::encodeName(filePath(QStringLiteral("filler")));
    const int descriptor = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const QByteArray page(pageSize(), 'f');
    while (::write(descriptor, page.constData(), size_t(page.size())) > 0) {
    }
    ::ftruncate(descriptor, ::lseek(descriptor, 0, SEEK_END) - pages * pageSize());
    ::close(descriptor);
}

void SmallFileSystem::makeReadOnly() {
    ::mount(nullptr, QFile::encodeName(path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
}

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
