// Calls whose owner goes while they run, at the wire: a read is given up once its
// answer turns out to be data, and its connection is closed; a refusal is still
// read to its end; an action runs to its end whatever becomes of its owner.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/call_owner.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/test_https_server.h"
#include "util/json_writer.h"

#include <QTest>

Q_DECLARE_METATYPE(HttpRequest)

namespace {

using namespace std::chrono_literals;

const QByteArray body = R"({"leads":[)" + QByteArray(300, ' ') + "]}";

// An answer whose body comes in ten pieces, a third of a second apart.
ScriptedResponse trickled(int status) {
    ScriptedResponse response = ScriptedResponse::json(status, body);
    response.pieces = 10;
    response.pieceGap = 300ms;
    return response;
}

HttpRequest markAsLost() {
    JsonObjectWriter reason;
    reason.add(u"leadId", u"L-1").add(u"reason", u"busy");
    return authorizedPostJson(u"tok-42", "/api/mobile/leads/actions/mark-lost", reason);
}

// "status N, M bytes", or the error's class and text.
QString outcomeOf(QCoro::Task<HttpResponse> call) {
    try {
        const HttpResponse response = awaitTask(std::move(call));
        return QStringLiteral("status %1, %2 bytes").arg(response.status).arg(response.body.size());
    } catch (const Error &error) {
        return errorClassName(error) + QStringLiteral(": ") + error.text();
    }
}

} // namespace

class TestAbandonedCalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aReadIsGivenUpOnceItsAnswerIsData_data() {
        QTest::addColumn<HttpRequest>("request");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("outcome");
        const HttpRequest read = authorizedGet(u"tok-42", "/api/mobile/leads/my-leads");
        const QString givenUp =
            QStringLiteral("TransportError: The call was given up: nobody waits for its answer any more");
        const QString whole = QStringLiteral("status %2, %1 bytes").arg(body.size());
        QTest::newRow("read, its data arriving") << read << trickled(200) << givenUp;
        QTest::newRow("read, its data's head arriving after the owner went")
            << read << trickled(200).heldBack() << givenUp;
        QTest::newRow("read refused: the refusal may end the session")
            << read << trickled(401).heldBack() << whole.arg(401);
        QTest::newRow("read refused with a server error") << read << trickled(500) << whole.arg(500);
        QTest::newRow("action: its outcome must be known") << markAsLost() << trickled(200) << whole.arg(200);
        QTest::newRow("action, its answer arriving after the owner went")
            << markAsLost() << trickled(200).heldBack() << whole.arg(200);
    }
    void aReadIsGivenUpOnceItsAnswerIsData() {
        QFETCH(HttpRequest, request);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, outcome);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        auto owner = std::make_unique<QObject>();
        QCoro::Task<HttpResponse> call = [&] {
            const CallOwnerScope scope(owner.get());
            return backend.send(request);
        }();
        QTRY_COMPARE(server.requests().size(), 1);

        owner.reset();
        server.releaseHeld();
        QCOMPARE(outcomeOf(std::move(call)), outcome);
        if (outcome.startsWith(u"TransportError")) // and nothing more comes down the wire
            QTRY_COMPARE(server.connectionsOpen(), 0);
    }

    // Outside every scope, or with its owner still there, a read runs to its end.
    void aReadWithoutAnOwnerRunsToItsEnd() {
        TestHttpsServer server;
        server.enqueue(trickled(200));
        server.enqueue(trickled(200));
        Backend backend(server.backendSettings());
        const HttpRequest read = authorizedGet(u"tok-42", "/api/mobile/leads/my-leads");
        const QString whole = QStringLiteral("status 200, %1 bytes").arg(body.size());
        QCOMPARE(outcomeOf(backend.send(read)), whole);
        QObject owner;
        QCoro::Task<HttpResponse> owned = [&] {
            const CallOwnerScope scope(&owner);
            return backend.send(read);
        }();
        QCOMPARE(outcomeOf(std::move(owned)), whole);
    }
};

QTEST_GUILESS_MAIN(TestAbandonedCalls)
#include "tst_abandoned_calls.moc"
