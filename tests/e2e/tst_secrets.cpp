// The access token and the password stay where they belong. Signed in through
// the program's real window against the sandbox backend, with an action done and
// signed out again: while signed in the token is in no file but the keyring's
// own, afterwards in none, and the password in none at any time; neither is in
// anything the program printed with every logging category on. A backend
// reached by plain HTTP, or one whose certificate is refused, is sent nothing.
// Every file and folder the program makes is its owner's alone.
#include "app/window_placement.h"
#include "context/paths.h"
#include "screens/home_screen.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "support/await_task.h"
#include "support/file_permissions.h"
#include "support/sandbox_backend.h"
#include "support/started_program.h"
#include "support/test_https_server.h"
#include "tour/gestures.h"

#include <QApplication>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace gestures;

Q_DECLARE_METATYPE(TestHttpsServer::Certificate)

namespace {

const QString telecallerEmail = QStringLiteral("telecaller@tolvane.test");
const QString telecallerId = QStringLiteral("USR-0001");

// A password of this run's own, so that no other test's files can hold it.
QString freshPassword() {
    return QStringLiteral("pw-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The bytes `secret` is written as in a file: UTF-8, and UTF-16 as in memory.
QList<QByteArray> writtenForms(const QString &secret) {
    return {secret.toUtf8(), QByteArray(reinterpret_cast<const char *>(secret.utf16()),
                                        secret.size() * qsizetype(sizeof(char16_t)))};
}

bool holds(const QByteArray &bytes, const QString &secret) {
    const QList<QByteArray> forms = writtenForms(secret);
    return std::any_of(forms.cbegin(), forms.cend(),
                       [&bytes](const QByteArray &form) { return bytes.contains(form); });
}

// Every file under `folders` that holds `secret`; one that cannot be read is
// listed too, for nobody can say what it holds.
QStringList filesHolding(const QStringList &folders, const QString &secret) {
    QStringList holding;
    for (const QString &folder : folders) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                holding.append(file.fileName() + QStringLiteral(" (unreadable)"));
            else if (holds(file.readAll(), secret))
                holding.append(file.fileName());
        }
    }
    return holding;
}

// Where secrets could be left: the test's HOME, where the program's files and
// the keyring's are, and the runtime folder.
QStringList searchedFolders() {
    return {qEnvironmentVariable("HOME"), qEnvironmentVariable("XDG_RUNTIME_DIR")};
}

// The keyring keeps its encrypted collections in a folder of this name.
bool isTheKeyrings(const QString &file) {
    return file.contains(QLatin1String("/keyrings/"));
}

// Everything written to the standard output and error while something ran:
// the program's logging, QtTest's, and whatever a library prints by itself.
struct Printed {
    QByteArray bytes;
    // What went wrong in the run, if something did.
    QString failure;
};

Printed printedWhile(const std::function<void()> &run) {
    QTemporaryFile capture;
    if (!capture.open())
        return {{}, QStringLiteral("cannot capture the output: %1").arg(capture.errorString())};
    std::fflush(stdout);
    std::fflush(stderr);
    const int output = ::dup(STDOUT_FILENO);
    const int errors = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    Printed printed;
    try {
        run();
    } catch (const std::exception &failure) {
        printed.failure = QString::fromUtf8(failure.what());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    ::close(output);
    ::close(errors);
    capture.seek(0);
    printed.bytes = capture.readAll();
    return printed;
}

// Signs in through the sign-in screen and waits until a notice containing `text` shows.
void signInToNotice(Program &program, const QString &password, const QString &text) {
    waitForScreen<LoginScreen>(program.window);
    signIn(program.window, telecallerEmail, password);
    waitUntil([&] { return notice(program.window).contains(text); },
              QStringLiteral("a notice saying \"%1\" shows").arg(text));
}

} // namespace

class TestSecrets : public QObject {
    Q_OBJECT

    const QString password = freshPassword();
    SandboxBackend sandbox{QStringList{QStringLiteral("--demo-password"), password}};
    // The folder whose config, data and cache folders the program uses in this run.
    const QString m_programFolder;

public:
    explicit TestSecrets(QString programFolder) : m_programFolder(std::move(programFolder)) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(sandbox.isListening());
        // Nothing printed would say anything if the categories were off.
        QVERIFY(QLoggingCategory("qt.widgets.gestures").isDebugEnabled());
    }

    void aSessionLeavesNoSecretBehind() {
        const QVariantList newLeads = sandbox.storeColumn(
            QStringLiteral("SELECT id FROM leads WHERE current_owner_id = ? AND status = 'NEW' ORDER BY id"),
            {telecallerId});
        QVERIFY(!newLeads.isEmpty());
        QString token;
        QStringList userRecordFiles;
        QStringList tokenWhileSignedIn;
        QStringList passwordWhileSignedIn;
        const Printed printed = printedWhile([&] {
            auto program = startedProgram(sandbox.settings());
            waitForScreen<LoginScreen>(program->window);
            signIn(program->window, telecallerEmail, password);
            auto *home = waitForScreen<HomeScreen>(program->window);
            waitUntil([home] { return !home->isLoading(); },
                      QStringLiteral("the home screen counts the leads"));
            token = program->auth.accessToken().value_or(QString());

            program->window.navigator().go(paths::leadDetails(newLeads.first().toString()));
            auto *details = waitForScreen<LeadDetailsScreen>(program->window);
            const LeadAction &followUp = leadActions().at(0);
            submitAction(program->window, *details, fillInAction(*details, followUp), followUp);
            // As the program does when it quits.
            windowPlacement::save(program->window);

            userRecordFiles = filesHolding(searchedFolders(), telecallerEmail);
            tokenWhileSignedIn = filesHolding(searchedFolders(), token);
            passwordWhileSignedIn = filesHolding(searchedFolders(), password);
            program->window.navigator().go(paths::home);
            confirmLogOut(program->window,
                          askToLogOut(*waitForScreen<HomeScreen>(program->window), QStringLiteral("Logout")));
        });
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        QVERIFY(!token.isEmpty());
        // The search reaches the program's files: it finds the user's e-mail address
        // in the session file.
        const QString sessionFile =
            m_programFolder + QStringLiteral("/config/Tolvane/telecaller-session.conf");
        QVERIFY2(userRecordFiles.contains(sessionFile), qPrintable(userRecordFiles.join(u' ')));

        for (const QString &file : std::as_const(tokenWhileSignedIn))
            QVERIFY2(isTheKeyrings(file), qPrintable(QStringLiteral("the token is in ") + file));
        QCOMPARE(passwordWhileSignedIn.join(u'\n'), QString());
        QCOMPARE(filesHolding(searchedFolders(), token).join(u'\n'), QString());
        QCOMPARE(filesHolding(searchedFolders(), password).join(u'\n'), QString());
        QVERIFY2(!holds(printed.bytes, token), "the token was printed");
        QVERIFY2(!holds(printed.bytes, password), "the password was printed");
        // Something was printed: the categories were on and the capture worked.
        QVERIFY(printed.bytes.contains("qt."));
        std::printf("searched %lld bytes of output and every file under %s\n",
                    qlonglong(printed.bytes.size()),
                    qPrintable(searchedFolders().join(QStringLiteral(" and "))));

        // The session file and the window's place were written: the folders the
        // program made and both files are their owner's alone.
        QVERIFY(QFile::exists(sessionFile));
        QVERIFY(QFile::exists(m_programFolder + QStringLiteral("/config/Tolvane/telecaller.conf")));
        QCOMPARE(openToOthers(m_programFolder), QString());
    }

    void aPlainHttpBackendIsSentNothing() {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        BackendSettings settings = TestHttpsServer::backendSettingsFor(listener.serverPort());
        settings.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(listener.serverPort());
        std::unique_ptr<Program> program;
        const Printed printed = printedWhile([&] {
            program = startedProgram(settings);
            signInToNotice(*program, password, QStringLiteral("must start with \"https://\""));
        });
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        QVERIFY(!listener.hasPendingConnections());
        QCOMPARE(program->location(), paths::login);
        QCOMPARE(awaitTask(program->storage.getAccessToken()), std::nullopt);
        QVERIFY2(!holds(printed.bytes, password), "the password was printed");
    }

    void aBackendWhoseCertificateIsRefusedIsSentNothing_data() {
        QTest::addColumn<TestHttpsServer::Certificate>("certificate");
        QTest::newRow("self-signed") << TestHttpsServer::Certificate::Untrusted;
        QTest::newRow("expired") << TestHttpsServer::Certificate::Expired;
        QTest::newRow("for another host") << TestHttpsServer::Certificate::WrongHost;
    }
    void aBackendWhoseCertificateIsRefusedIsSentNothing() {
        QFETCH(TestHttpsServer::Certificate, certificate);
        TestHttpsServer server(certificate);
        std::unique_ptr<Program> program;
        const Printed printed = printedWhile([&] {
            program = startedProgram(server.backendSettings());
            signInToNotice(*program, password, QStringLiteral("TLS handshake failed"));
        });
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        QVERIFY(server.handshakesStarted() > 0);
        QCOMPARE(server.bytesReceived(), 0);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(program->location(), paths::login);
        QCOMPARE(awaitTask(program->storage.getAccessToken()), std::nullopt);
        QVERIFY2(!holds(printed.bytes, password), "the password was printed");
    }
};

int main(int argc, char *argv[]) {
    // Every logging category on, debug messages included, before anything logs;
    // the keyring library's own debug messages too.
    qputenv("QT_LOGGING_RULES", "*.debug=true");
    qputenv("G_MESSAGES_DEBUG", "all");
    // The program's config, data and cache folders, fresh inside the test's HOME:
    // whatever is in them this run's program wrote.
    QTemporaryDir programFolder(qEnvironmentVariable("HOME") + QStringLiteral("/secrets-XXXXXX"));
    if (!programFolder.isValid())
        qFatal("cannot make a folder for the program's files: %s", qPrintable(programFolder.errorString()));
    for (const auto &[variable, folder] :
         {std::pair{"XDG_CONFIG_HOME", "/config"}, std::pair{"XDG_DATA_HOME", "/data"},
          std::pair{"XDG_CACHE_HOME", "/cache"}})
        qputenv(variable, QFile::encodeName(programFolder.path()) + folder);
    // A real window where there is a display; the offscreen platform elsewhere.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestSecrets test(programFolder.path());
    // QtTest stops printing messages after the first 2,000 unless told otherwise;
    // every one of them is searched.
    QStringList arguments = QApplication::arguments();
    arguments << QStringLiteral("-maxwarnings") << QStringLiteral("0");
    return QTest::qExec(&test, arguments);
}

#include "tst_secrets.moc"
