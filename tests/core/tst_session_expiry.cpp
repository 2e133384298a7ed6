// A refused token at the wire, through the services and AuthProvider::handleApiCall:
// the session ends only when the answer carries a marker of an expired session.
#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/lead_actions_service.h"
#include "services/lead_service.h"
#include "services/user_service.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/json_fixtures.h"
#include "support/lead_fixtures.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Runs one service call by its name through handleApiCall, with the session's token.
void runThroughTheSession(AuthProvider &auth, Backend &backend, const QString &call) {
    // The dereference requires a signed-in session. The token is copied out first and captured by
    // value, so each call keeps the one it started with even if the session ends meanwhile.
    const QString token = *auth.accessToken();
    if (call == u"assigned leads") {
        // The lambda holds the service by reference. That works because awaitTask waits for the
        // call to finish inside this block, before the service is destroyed; the other branches
        // rely on the same.
        LeadService leads(backend);
        awaitTask(auth.handleApiCall<QList<Lead>>([&leads, token] { return leads.getAssignedLeads(token); }));
    } else if (call == u"lead details") {
        LeadService leads(backend);
        awaitTask(auth.handleApiCall<Lead>(
            [&leads, token] { return leads.getLeadById(token, QStringLiteral("L-1")); }));
    } else if (call == u"work locations") {
        LeadActionsService actions(backend);
        awaitTask(auth.handleApiCall<QList<lead_actions::WorkLocation>>(
            [&actions, token] { return actions.getWorkLocations(token); }));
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

// A telecaller signed in at a test backend of her own.
struct SignedInSession {
    // The sign-in answer has to be queued before login() asks for it. This sign-in is the first
    // request the server records, so the counts in the tests below start from one.
    explicit SignedInSession(const StorageService &storage) : auth(storage, authService) {
        server.enqueue(ScriptedResponse::json(200, signInAnswer()));
        awaitTask(auth.login(QStringLiteral("asha@tolvane.test"), QStringLiteral("secret1")));
    }

    // What `call` fails with through the session when the backend gives `answer`;
    // the sign-out that may follow is answered.
    std::optional<Failure> failureOfCall(const QString &call, const ScriptedResponse &answer) {
        // The order matters: the first answer goes to the call and the second to a sign-out. If
        // the session stays, the second is left over, which does no harm to the counts, as they
        // count requests and not answers.
        server.enqueue(answer);
        server.enqueue(ScriptedResponse::json(200, "{}"));
        return failureOf([&] { runThroughTheSession(auth, backend, call); });
    }

    // Members are built in the order they are declared, and each needs the one above it: the
    // backend takes the server's settings, authService the backend, and auth takes authService.
    // Moving one up would hand it an object that is not yet built.
    TestHttpsServer server;
    Backend backend{server.backendSettings()};
    AuthService authService{backend};
    AuthProvider auth;
};

} // namespace

// One StorageService serves all rows, while each row signs in through a SignedInSession of its
// own. The storage outlives those sessions, so a test can ask it whether the token is still kept.
class TestSessionExpiry : public QObject {
    Q_OBJECT

    StorageService storage;

private Q_SLOTS:
    // Qt Test calls this before every row. Without it, the token of a row that stayed signed in
    // would still be stored when the next row begins.
    void init() { awaitTask(storage.clearAll()); }

    void endsTheSessionOnlyOnAMarker_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("text");
        const QString expired = QStringLiteral("Exception: Session expired. Please login again.");
        // For a lead query the status 401 is enough, even when the body gives no reason. The
        // profile row below expects the same, although its body is not JSON at all.
        QTest::newRow("lead query, 401 {}")
            << QStringLiteral("assigned leads") << ScriptedResponse::json(401, "{}") << expired;
        QTest::newRow("profile, 401 HTML page")
            << QStringLiteral("profile")
            << ScriptedResponse::withContentType(401, "text/html", "<html>401</html>") << expired;
        // A lead action needs more than the status: it ends the session here because the reason
        // says "Token expired". The same action refused with a bare 401 further down leaves the
        // user signed in.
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
        SignedInSession session(storage);
        // Without this check, a sign-in that failed would look like a session that was ended by
        // the call.
        QVERIFY(session.auth.isAuthenticated());

        const auto failure = session.failureOfCall(call, answer);
        QVERIFY(failure);
        QCOMPARE(failure->errorClass, QStringLiteral("ServiceError"));
        QCOMPARE(failure->text, text);
        // The expected outcome is read off the row's expected text, so a changed wording of the
        // expiry message has to keep "Session expired" in it.
        const bool signedOut = text.contains(u"Session expired");
        QCOMPARE(session.auth.isAuthenticated(), !signedOut);
        // The provider's state and the stored token have to go together: a token left in storage
        // would outlast the session it belonged to.
        QCOMPARE(awaitTask(storage.getAccessToken()).has_value(), !signedOut);
        // Sign-in, the call, and the backend sign-out when the session ended.
        QCOMPARE(session.server.requests().size(), signedOut ? 3 : 2);
    }

    // The session's end is read from how the backend answered, never from a text
    // that happens to hold a marker: a record's value quoted in a reading error is
    // data, and a failure told again inside another message keeps what it said.
    void readsTheEndFromTheRefusalNotFromData_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("signsOut");
        // Builds the refusal through QJsonDocument, with the marker inside a longer sentence, so
        // it has to be found within the reason and not as the whole of it. The outer QString gives
        // QJsonObject a plain string even where + yields a string builder.
        const auto reason = [](const QString &marker) {
            return QJsonDocument(
                       QJsonObject{{"error", QString(QStringLiteral("Request refused: ") + marker)}})
                .toJson();
        };
        // Each marker runs through the same six cases: two where it is data in a 200 answer and
        // four where it is the reason for a refusal.
        for (const QString &marker : {QStringLiteral("UNAUTHORIZED"), QStringLiteral("Invalid token"),
                                      QStringLiteral("Token expired")}) {
            const QByteArray name = marker.toUtf8();
            // The marker stands where a date belongs, so the lead cannot be read and the error
            // quotes the value. The backend did answer 200, so the session must survive that text.
            QTest::addRow("%s in a listed lead's createdAt, 200", name.constData())
                << QStringLiteral("assigned leads")
                << ScriptedResponse::json(200, leadsAnswer({withKey(leadJson("L-1"), "createdAt", marker)}))
                << marker << false;
            QTest::addRow("%s in a lead's updatedAt, 200", name.constData())
                << QStringLiteral("lead details")
                << ScriptedResponse::json(200, leadAnswer(withKey(leadJson("L-1"), "updatedAt", marker)))
                << marker << false;
            // The status is 500, not 401: a marker in the refusal's reason ends the session by
            // itself, while the 500 with an empty object in the test above does not.
            QTest::addRow("%s in a lead query's refusal, 500", name.constData())
                << QStringLiteral("assigned leads") << ScriptedResponse::json(500, reason(marker)) << marker
                << true;
            QTest::addRow("%s in a lead action's refusal, 400", name.constData())
                << QStringLiteral("mark as lost") << ScriptedResponse::json(400, reason(marker)) << marker
                << true;
            QTest::addRow("%s in a profile query's 401", name.constData())
                << QStringLiteral("profile") << ScriptedResponse::json(401, reason(marker)) << marker << true;
            QTest::addRow("%s in a refusal told inside another message, 500", name.constData())
                << QStringLiteral("work locations") << ScriptedResponse::json(500, reason(marker)) << marker
                << true;
        }
    }
    void readsTheEndFromTheRefusalNotFromData() {
        QFETCH(QString, call);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, marker);
        QFETCH(bool, signsOut);
        SignedInSession session(storage);

        const auto failure = session.failureOfCall(call, answer);
        QVERIFY(failure);
        // Once the session ends, the fixed expiry text replaces the backend's reason, so the
        // marker can be looked for only in the other case.
        if (signsOut)
            QCOMPARE(failure->text, QStringLiteral("Exception: Session expired. Please login again."));
        else // the marker did reach the error's text, and the session stays all the same
            QVERIFY2(failure->text.contains(marker), qPrintable(failure->text));
        QCOMPARE(session.auth.isAuthenticated(), !signsOut);
        QCOMPARE(awaitTask(storage.getAccessToken()).has_value(), !signsOut);
        // Three requests are the sign-in, the call and the sign-out. Two show that a session that
        // stays did not send a sign-out either.
        QCOMPARE(session.server.requests().size(), signsOut ? 3 : 2);
    }
};

QTEST_GUILESS_MAIN(TestSessionExpiry)
#include "tst_session_expiry.moc"
