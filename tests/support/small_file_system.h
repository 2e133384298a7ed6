#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A real file system of a few pages (tmpfs) mounted on a temporary folder for one
// test and unmounted after it, to run writes into a full or read-only disk.
// Mounting needs root (CAP_SYS_ADMIN), as the tests have in CI; without it
// isMounted() is false and why() says so, for the test to skip.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int pages = 64);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    QString path() const { return m_mountPoint.path(); }
    QString filePath(const QString &name) const { return m_mountPoint.filePath(name); }

    static qint64 pageSize();
    qint64 freePages() const;
    // Fills the file system with a file of its own until exactly `pages` pages
    // are left free.
    void leaveFree(int pages);
    // Every later write fails with EROFS, root's too.
    void makeReadOnly();

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    QString m_why;
};

// A file's bytes, or a null array when it cannot be read.
QByteArray bytesOf(const QString &path);
