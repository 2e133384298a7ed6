// The transport and the memory it holds: an answer too big for the memory left
// fails that call alone, and the access token leaves no copy behind once a call
// or the session has ended. The server runs in a process of its own: its copies
// of our requests would be found in our memory, and it needs memory that this
// process is made to lack.
#include "providers/auth_provider.h"
#include "services/auth_service.h"
#include "services/backend.h"
#include "services/backend_requests.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/https_server_process.h"
#include "support/memory_scan.h"
#include "support/scripted_credential_store.h"
#include "support/session_fixtures.h"
#include "util/json_writer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <optional>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

// 40 random letters and digits, made as text directly: no other copy of them.
QString randomToken() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString token;
    for (int index = 0; index < 40; ++index)
        token.append(QChar(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]));
    return token;
}

// "ok: " and the body, or the error's class and text.
QString outcomeOf(QCoro::Task<HttpResponse> call) {
    try {
        return QStringLiteral("ok: ") + QString::fromUtf8(awaitTask(std::move(call)).body);
    } catch (const Error &error) {
        return errorClassName(error) + QStringLiteral(": ") + error.text();
    }
}

// Holds the process to the address space it uses now and `headroom` more while it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 headroom) {
        getrlimit(RLIMIT_AS, &m_before);
        const rlimit limited{rlim_t(addressSpaceInUse() + headroom), m_before.rlim_max};
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_before); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    static qint64 addressSpaceInUse() {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            qFatal("cannot read /proc/self/statm");
        return statm.readAll().split(' ').first().toLongLong() * sysconf(_SC_PAGESIZE);
    }

    rlimit m_before{};
};

enum class Ending { Get, Action, SignOut };

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestTransportMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_server.emplace(); }
    void cleanupTestCase() { m_server.reset(); }

    void failsACallWhoseAnswerFindsNoMemoryAndTakesTheNext() {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("AddressSanitizer reserves its memory up front and ends the process on a failed allocation, "
              "where the program itself gets std::bad_alloc");
#endif
        Backend backend(m_server->backendSettings());
        const QString token = randomToken();
        // The module and libcurl are loaded before memory runs short.
        QCOMPARE(outcomeOf(backend.send(authorizedGet(token, "/small"))), QStringLiteral("ok: {}"));
        const AddressSpaceLimit limit(48 * mebibyte);
        QCOMPARE(outcomeOf(backend.send(authorizedGet(token, "/bytes/" + QByteArray::number(64 * mebibyte)))),
                 QStringLiteral("TransportError: There was not enough memory for the call to the backend"));
        QCOMPARE(outcomeOf(backend.send(authorizedGet(token, "/small"))), QStringLiteral("ok: {}"));
    }

    void leavesNoCopyOfTheTokenBehind_data() {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("after a GET") << Ending::Get;
        QTest::newRow("after an action") << Ending::Action;
        QTest::newRow("after sign-out") << Ending::SignOut;
    }
    void leavesNoCopyOfTheTokenBehind() {
        QFETCH(Ending, ending);
        const QString token = randomToken();
        const MaskedSecret secret = MaskedSecret::latin1(token);
        Backend backend(m_server->backendSettings());
        AuthService auth(backend);
        HttpRequest request = authorizedGet(token, "/api/mobile/leads/my-leads");
        // The scan finds the header that holds the token.
        QVERIFY(secret.inWritableMemory());
        QCOMPARE(outcomeOf(backend.send(std::move(request))), QStringLiteral("ok: {}"));
        if (ending == Ending::Action) {
            JsonObjectWriter body;
            body.add(u"leadId", u"L-1").add(u"reason", u"busy");
            QCOMPARE(outcomeOf(backend.send(
                         authorizedPostJson(token, "/api/mobile/leads/actions/mark-lost", body))),
                     QStringLiteral("ok: {}"));
        }
        if (ending == Ending::SignOut)
            awaitTask(auth.logout(token));
        QVERIFY(!secret.inWritableMemory());
    }

    // The session's copy of the token is wiped at sign-out, in the form the
    // program holds it in, as well as on the way out.
    void signOutLeavesNoCopyOfTheTokenInTheSession() {
        QString token = randomToken();
        const MaskedSecret inUtf8 = MaskedSecret::latin1(token);
        const MaskedSecret inUtf16 = MaskedSecret::utf16(token);
        const auto keyring = std::make_shared<ScriptedCredentialStore>();
        const StorageService storage(keyring);
        awaitTask(storage.saveAccessToken(std::move(token)));
        awaitTask(storage.saveUser(telecallerUser()));
        Backend backend(m_server->backendSettings());
        AuthService authService(backend);
        AuthProvider auth(storage, authService);
        awaitTask(auth.init());
        QVERIFY(auth.isAuthenticated());
        QVERIFY(inUtf16.inWritableMemory());
        QCOMPARE(outcomeOf(backend.send(authorizedGet(*auth.accessToken(), "/api/mobile/users/me"))),
                 QStringLiteral("ok: {}"));

        awaitTask(auth.logout());

        QVERIFY(!auth.isAuthenticated());
        QVERIFY(!inUtf8.inWritableMemory());
        QVERIFY(!inUtf16.inWritableMemory());
    }

private:
    std::optional<HttpsServerProcess> m_server;
};

TOLVANE_TEST_MAIN_SERVING_HTTPS(TestTransportMemory)
#include "tst_transport_memory.moc"
