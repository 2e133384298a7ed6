// Sign-in and sign-out against the test backend.
#include "services/auth_service.h"
#include "services/backend.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/refusals.h"
#include "support/test_https_server.h"

#include <QJsonDocument>
#include <QTest>

class TestAuthService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logsInWithExactlyTheCredentialsAndNoAuthorization() {
        TestHttpsServer server;
        server.enqueue(
            ScriptedResponse::json(200, R"({"accessToken":"t-1","user":{"id":"U1"},"extra":[1]})"));
        Backend backend(server.backendSettings());
        AuthService auth(backend);
        const QJsonObject answer =
            awaitTask(auth.login(QStringLiteral("zoë@example.com"), QStringLiteral(" pa\"ss ")));
        QCOMPARE(answer,
                 QJsonDocument::fromJson(R"({"accessToken":"t-1","user":{"id":"U1"},"extra":[1]})").object());
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/api/mobile/auth/login/mobile"));
        QCOMPARE(request.headersBeyondFraming(),
                 (HttpHeaders{{"Content-Type", "application/json; charset=utf-8"}}));
        QCOMPARE(request.body,
                 QByteArray("{\"email\":\"zo\xC3\xAB@example.com\",\"password\":\" pa\\\"ss \"}"));
    }

    // Wrong credentials come as a 401 whose reason is shown, not as an ended session.
    void failsLoginUnlessTheAnswerIs200() {
        verifyRefusals(QStringLiteral("Login failed"), false, [](Backend &backend) {
            AuthService auth(backend);
            awaitTask(auth.login(QStringLiteral("a@b.c"), QStringLiteral("secret")));
        });
    }

    void failsLoginOnAnAnswerThatIsNoObject() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, R"([{"accessToken":"t"}])"));
        Backend backend(server.backendSettings());
        AuthService auth(backend);
        const auto failure =
            failureOf([&] { awaitTask(auth.login(QStringLiteral("a@b.c"), QStringLiteral("secret"))); });
        QVERIFY(failure);
        QCOMPARE(failure->errorClass, QStringLiteral("JsonTypeError"));
        QCOMPARE(
            failure->text,
            QStringLiteral("Unreadable answer from the backend: it should be a JSON object but is an array"));
    }

    void logsOutWhateverTheAnswer_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::newRow("200") << ScriptedResponse::json(200, "{}");
        QTest::newRow("401") << ScriptedResponse::json(401, R"({"error":"Invalid token"})");
        QTest::newRow("500 HTML") << ScriptedResponse::withContentType(500, "text/html", "<html>oops</html>");
    }
    void logsOutWhateverTheAnswer() {
        QFETCH(ScriptedResponse, answer);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        AuthService auth(backend);
        awaitTask(auth.logout(QStringLiteral("t-1")));
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/api/mobile/auth/logout"));
        QCOMPARE(request.headersBeyondFraming(),
                 (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer t-1"}}));
        QCOMPARE(request.header("Content-Length"), QByteArray("0"));
        QCOMPARE(request.body, QByteArray());
    }

    void failsLogoutOnlyWhenTheBackendCannotBeReached() {
        Backend backend(TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort()));
        AuthService auth(backend);
        QVERIFY_THROWS_EXCEPTION(TransportError, awaitTask(auth.logout(QStringLiteral("t-1"))));
    }
};

QTEST_GUILESS_MAIN(TestAuthService)
#include "tst_auth_service.moc"
