// A refused token at the wire, through the services and AuthProvider::handleApiCall:
// the session ends only when the answer carries a marker of an expired session.
#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/lead_actions_service.h"
#include "services/lead_service.h"
#include "services/user_service.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"

#include <QTest>

namespace {

// Runs one service call by its name through handleApiCall, with the session's token.
void runThroughTheSession(AuthProvider &auth, Backend &backend, const QString &call) {
    const QString token = *auth.accessToken();
    if (call == u"assigned leads") {
        LeadService leads(backend);
        awaitTask(auth.handleApiCall<QList<Lead>>([&leads, token] { return leads.getAssignedLeads(token); }));
    } else if (call == u"profile") {
        UserService users(backend);
        awaitTask(auth.handleApiCall<User>([&users, token] { return users.getCurrentUser(token); }));
    } else if (call == u"mark as lost") {
        LeadActionsService actions(backend);
        awaitTask(auth.handleApiCall<void>([&actions, token] {
            return actions.markAsLost(token, QStringLiteral("L-1"), QStringLiteral("Busy"),
                                      QDateTime(QDate(2025, 4, 1), QTime(9, 5)));
        }));
    } else {
        qFatal("unknown call %s", qPrintable(call));
    }
}

} // namespace

class TestSessionExpiry : public QObject {
    Q_OBJECT

    StorageService storage;

private Q_SLOTS:
    void init() { awaitTask(storage.clearAll()); }

    void endsTheSessionOnlyOnAMarker_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("text");
        const QString expired = QStringLiteral("Exception: Session expired. Please login again.");
        QTest::newRow("lead query, 401 {}")
            << QStringLiteral("assigned leads") << ScriptedResponse::json(401, "{}") << expired;
        QTest::newRow("profile, 401 HTML page")
            << QStringLiteral("profile")
            << ScriptedResponse::withContentType(401, "text/html", "<html>401</html>") << expired;
        QTest::newRow("lead action, 401 saying Token expired")
            << QStringLiteral("mark as lost") << ScriptedResponse::json(401, R"({"error":"Token expired"})")
            << expired;
        // Only a message's display is cut short, never what the session's end is read from.
        QTest::newRow("lead action, 401 saying Token expired after a long preamble")
            << QStringLiteral("mark as lost")
            << ScriptedResponse::json(401, R"({"error":")" + QByteArray(400, 'x') + R"( Token expired"})")
            << expired;
        QTest::newRow("lead action, 401 {}: an ordinary refusal")
            << QStringLiteral("mark as lost") << ScriptedResponse::json(401, "{}")
            << QStringLiteral("Exception: Failed to mark as lost");
        QTest::newRow("lead query, 500 {}: an ordinary refusal")
            << QStringLiteral("assigned leads") << ScriptedResponse::json(500, "{}")
            << QStringLiteral("Exception: Failed to fetch leads");
    }
    void endsTheSessionOnlyOnAMarker() {
        QFETCH(QString, call);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, text);
        TestHttpsServer server;
        Backend backend(server.backendSettings());
        AuthService authService(backend);
        AuthProvider auth(storage, authService);
        server.enqueue(
            ScriptedResponse::json(200, R"({"accessToken":"tok-42","user":)" + telecallerUserJson() + '}'));
        awaitTask(auth.login(QStringLiteral("asha@tolvane.test"), QStringLiteral("secret1")));
        QVERIFY(auth.isAuthenticated());
        server.enqueue(answer);
        server.enqueue(ScriptedResponse::json(200, "{}"));

        const auto failure = failureOf([&] { runThroughTheSession(auth, backend, call); });
        QVERIFY(failure);
        QCOMPARE(failure->errorClass, QStringLiteral("ServiceError"));
        QCOMPARE(failure->text, text);
        const bool signedOut = text.contains(u"Session expired");
        QCOMPARE(auth.isAuthenticated(), !signedOut);
        QCOMPARE(awaitTask(storage.getAccessToken()).has_value(), !signedOut);
        // Sign-in, the call, and the backend sign-out when the session ended.
        QCOMPARE(server.requests().size(), signedOut ? 3 : 2);
    }
};

QTEST_GUILESS_MAIN(TestSessionExpiry)
#include "tst_session_expiry.moc"
