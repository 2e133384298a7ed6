// The files the program keeps (the configuration and the session file) on a
// disk that cannot take a write: full, or under a file-size limit. A write that
// does not fit is reported and leaves the old file byte for byte.
#include "services/kept_file.h"
#include "services/preferences.h"
#include "services/storage_service.h"
#include "support/await_task.h"
#include "support/configuration_folder.h"
#include "support/scripted_credential_store.h"
#include "support/session_fixtures.h"
#include "support/small_file_system.h"
#include "util/error.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

enum class KeptFile { Configuration, Session };

QString pathIn(const QString &configurationFolder, KeptFile file) {
    return configurationFolder + (file == KeptFile::Configuration
                                      ? QStringLiteral("/Tolvane/telecaller.conf")
                                      : QStringLiteral("/Tolvane/telecaller-session.conf"));
}

// Writes `file` through the program, holding a value of `size` characters.
void keep(KeptFile file, qsizetype size) {
    const QString value(size, u'k');
    if (file == KeptFile::Configuration) {
        ConfigurationPreferences().setValues({{QStringLiteral("leadLists/assigned/filter"), value}});
        return;
    }
    User user = telecallerUser();
    user.name = value;
    awaitTask(StorageService(std::make_shared<ScriptedCredentialStore>()).saveUser(user));
}

QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

Q_DECLARE_METATYPE(KeptFile)

class TestKeptFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeThatDoesNotFitKeepsTheOldFile_data() {
        QTest::addColumn<KeptFile>("file");
        QTest::addColumn<int>("freePages");
        QTest::addColumn<bool>("stagedOnTheFullDisk");
        for (const auto &[file, name] : {std::pair{KeptFile::Configuration, "configuration"},
                                         std::pair{KeptFile::Session, "session file"}})
            for (int freePages : {0, 1, 2})
                for (bool staged : {false, true})
                    QTest::addRow("%s, %d free pages%s", name, freePages, staged ? ", staged there too" : "")
                        << file << freePages << staged;
    }
    // The new contents need one page more than is free. (Qt's own writer renamed an
    // empty file over the old one with one page free.) Where the staged copy is
    // cut too, the check of the copy finds it.
    void writeThatDoesNotFitKeepsTheOldFile() {
        QFETCH(KeptFile, file);
        QFETCH(int, freePages);
        QFETCH(bool, stagedOnTheFullDisk);
        SmallFileSystem disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const auto restore = configurationFolder(disk.path());
        keep(file, 100);
        const QString path = pathIn(disk.path(), file);
        const QByteArray before = bytesOf(path);
        QVERIFY(!before.isEmpty());
        const QStringList entriesBefore = entriesOf(QFileInfo(path).path());
        const QByteArray temporaryFolder = qgetenv("TMPDIR");
        if (stagedOnTheFullDisk)
            qputenv("TMPDIR", QFile::encodeName(disk.path()));
        const auto restoreTemporaryFolder =
            qScopeGuard([&temporaryFolder] { qputenv("TMPDIR", temporaryFolder); });
        disk.leaveFree(freePages);
        QCOMPARE(disk.freePages(), freePages);

        QVERIFY_THROWS_EXCEPTION(StorageError, keep(file, (freePages + 1) * SmallFileSystem::pageSize()));

        QCOMPARE(bytesOf(path), before);
        QCOMPARE(entriesOf(QFileInfo(path).path()), entriesBefore);
    }

    // The same disk takes a write that fits: the check is no wall.
    void writeThatFitsReplacesTheFile_data() {
        QTest::addColumn<KeptFile>("file");
        QTest::newRow("configuration") << KeptFile::Configuration;
        QTest::newRow("session file") << KeptFile::Session;
    }
    void writeThatFitsReplacesTheFile() {
        QFETCH(KeptFile, file);
        SmallFileSystem disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const auto restore = configurationFolder(disk.path());
        keep(file, 100);
        disk.leaveFree(2);
        keep(file, SmallFileSystem::pageSize() / 2);
        QVERIFY(
            bytesOf(pathIn(disk.path(), file)).contains(QByteArray(SmallFileSystem::pageSize() / 2, 'k')));
    }

    // A file-size limit cuts the staged copy and the file alike (the program
    // ignores SIGXFSZ, so the write fails instead of ending the program).
    void fileSizeLimitKeepsTheOldFile_data() { writeThatFitsReplacesTheFile_data(); }
    void fileSizeLimitKeepsTheOldFile() {
        QFETCH(KeptFile, file);
        QTemporaryDir folder;
        const auto restore = configurationFolder(folder.path());
        keep(file, 100);
        const QString path = pathIn(folder.path(), file);
        const QByteArray before = bytesOf(path);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit unlimited = limit;
        limit.rlim_cur = 3000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const auto lift = qScopeGuard([&unlimited] { ::setrlimit(RLIMIT_FSIZE, &unlimited); });

        QVERIFY_THROWS_EXCEPTION(StorageError, keep(file, 5000));

        QCOMPARE(bytesOf(path), before);
    }

    // Emptying needs no free space: a sign-out on a full disk still empties the
    // session file. A file that is not there is left so.
    void emptyingNeedsNoFreeSpace() {
        SmallFileSystem disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.filePath(QStringLiteral("kept.conf"));
        keptFile::write(path, "[General]\nuser=someone\n");
        disk.leaveFree(0);
        keptFile::empty(path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(QFile::remove(path));
        keptFile::empty(path);
        QVERIFY(!QFile::exists(path));
    }

    // Under a folder that is read-only the file stays, and that is reported.
    void emptyingAReadOnlyFileIsReported() {
        SmallFileSystem disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.filePath(QStringLiteral("kept.conf"));
        keptFile::write(path, "[General]\nuser=someone\n");
        disk.makeReadOnly();
        QVERIFY_THROWS_EXCEPTION(StorageError, keptFile::empty(path));
        QCOMPARE(bytesOf(path), QByteArray("[General]\nuser=someone\n"));
    }
};

QTEST_GUILESS_MAIN(TestKeptFiles)
#include "tst_kept_files.moc"
