// The backend settings as the configuration file gives them.
#include "services/backend_settings.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestBackendSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QVERIFY(m_configurationDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_configurationDir.path());
    }

    void usesTheBuildDefaultsWithoutAConfigurationFile() {
        const BackendSettings settings = BackendSettings::fromConfiguration();
        QCOMPARE(settings.apiBaseUrl, BackendSettings::defaultApiBaseUrl());
        QVERIFY(settings.apiBaseUrl.startsWith(QLatin1String("https://")));
        QCOMPARE(settings.extraCaCertificatesFile, QString());
        QCOMPARE(settings.inactivityTimeout, std::chrono::seconds(30));
    }

    void readsTheConfigurationFile_data() {
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("resolvedCaFile"); // relative to the configuration file's directory
        QTest::newRow("absolute CA path")
            << QStringLiteral("/etc/tolvane/ca.pem") << QStringLiteral("/etc/tolvane/ca.pem");
        QTest::newRow("relative CA path")
            << QStringLiteral("certs/ca.pem") << QStringLiteral("Tolvane/certs/ca.pem");
    }
    void readsTheConfigurationFile() {
        QFETCH(QString, caFile);
        QFETCH(QString, resolvedCaFile);
        QVERIFY(QDir(m_configurationDir.path()).mkpath(QStringLiteral("Tolvane")));
        QFile file(m_configurationDir.filePath(QStringLiteral("Tolvane/telecaller.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[backend]\napiBaseUrl=https://backend.example:8443\nextraCaCertificates=" +
                   caFile.toUtf8() + "\n");
        file.close();
        const BackendSettings settings = BackendSettings::fromConfiguration();
        QCOMPARE(settings.apiBaseUrl, QStringLiteral("https://backend.example:8443"));
        QCOMPARE(settings.extraCaCertificatesFile,
                 QDir(m_configurationDir.path()).absoluteFilePath(resolvedCaFile));
    }

private:
    QTemporaryDir m_configurationDir;
};

QTEST_GUILESS_MAIN(TestBackendSettings)
#include "tst_backend_settings.moc"
