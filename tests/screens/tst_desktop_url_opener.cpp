// Which program takes a link, read from the desktop's MIME associations in a
// private set of XDG folders: a tel: link goes to a dialer only where one is
// registered, so that elsewhere the number can be copied instead.
#include "widgets/url_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestDesktopUrlOpener : public QObject {
    Q_OBJECT

    QTemporaryDir m_xdg;

private Q_SLOTS:
    // The associations are read once, at their first use in the process, so the
    // folders are in place before any case asks.
    void initTestCase() {
        QVERIFY(m_xdg.isValid());
        for (const char *folder : {"data/applications", "config", "none"})
            QVERIFY(QDir(m_xdg.path()).mkpath(QString::fromLatin1(folder)));
        qputenv("XDG_DATA_HOME", m_xdg.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_xdg.filePath("config").toUtf8());
        qputenv("XDG_DATA_DIRS", m_xdg.filePath("none").toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_xdg.filePath("none").toUtf8());
        writeFile(m_xdg.filePath("data/applications/test-dialer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Test Dialer\nExec=true %u\n"
                  "MimeType=x-scheme-handler/tel;\n");
        writeFile(m_xdg.filePath("config/mimeapps.list"),
                  "[Default Applications]\nx-scheme-handler/tel=test-dialer.desktop\n");
    }

    void handlerIsLookedUpByScheme_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("registered");
        QTest::newRow("tel, with a dialer") << QStringLiteral("tel") << true;
        QTest::newRow("callto, with none") << QStringLiteral("callto") << false;
        QTest::newRow("sip, with none") << QStringLiteral("sip") << false;
    }
    void handlerIsLookedUpByScheme() {
        QFETCH(QString, scheme);
        QFETCH(bool, registered);
        QCOMPARE(DesktopUrlOpener::hasHandlerFor(scheme), registered);
    }

    // With no program for its scheme, a link is not handed to xdg-open at all, and
    // the caller hears that it was not opened.
    void linkWithoutHandlerIsNotOpened() {
        DesktopUrlOpener opener;
        QVERIFY(!opener.open(QUrl(QStringLiteral("callto:+919876543210"))));
    }
};

QTEST_MAIN(TestDesktopUrlOpener)
#include "tst_desktop_url_opener.moc"
