// Prints what the home screen's calls and a lead action with its reference
// queries and reload cost through a relay that holds every piece of data for
// 50 ms each way (a 100 ms round trip), side by side: each call on a fresh
// connection (TCP, TLS, then the request: three round trips, as every call
// went before connections were kept) against one Backend that keeps its
// connections for GETs.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "support/await_task.h"
#include "support/test_https_server.h"
#include "util/json_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr auto oneWay = 50ms;

// A TCP relay on 127.0.0.1 to the test server that delivers every piece of
// data oneWay after it arrived, in order, in both directions.
class DelayingRelay : public QObject {
public:
    explicit DelayingRelay(quint16 target) : m_target(target) {
        connect(&m_server, &QTcpServer::newConnection, this, &DelayingRelay::takeConnections);
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            throw std::runtime_error("the relay cannot listen");
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void takeConnections() {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            auto *backend = new QTcpSocket(client);
            backend->connectToHost(QHostAddress::LocalHost, m_target);
            pipe(client, backend);
            pipe(backend, client);
        }
    }

    static void pipe(QTcpSocket *from, QTcpSocket *to) {
        QPointer<QTcpSocket> target(to);
        connect(from, &QTcpSocket::readyRead, from, [from, target] {
            QTimer::singleShot(oneWay, from, [target, bytes = from->readAll()] {
                if (target)
                    target->write(bytes);
            });
        });
        connect(from, &QTcpSocket::disconnected, from, [from, target] {
            QTimer::singleShot(oneWay, from, [target] {
                if (target)
                    target->disconnectFromHost();
            });
        });
    }

    QTcpServer m_server;
    quint16 m_target;
};

HttpRequest leadAction() {
    JsonObjectWriter body;
    body.add(u"leadId", u"L-1").add(u"workLocationId", u"3").add(u"userId", u"U-7").add(u"reason", u"visit");
    return authorizedPostJson(u"token", "/api/mobile/leads/actions/reassign-field-visit", body);
}

struct Scenario {
    const char *name;
    QList<HttpRequest> calls;
};

// Milliseconds for the scenario's calls one after another, each on a Backend
// that makeBackend gives.
double timedCalls(const Scenario &scenario, const std::function<Backend &()> &backendForCall) {
    QElapsedTimer timer;
    timer.start();
    for (const HttpRequest &call : scenario.calls)
        awaitTask(backendForCall().send(call));
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TestHttpsServer server;
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, R"({"leads":[]})"); });
    DelayingRelay relay(server.port());
    const BackendSettings settings = TestHttpsServer::backendSettingsFor(relay.port());

    const QList<Scenario> scenarios{
        {"home screen: assigned and follow-up lists",
         {authorizedGet(u"token", "/api/mobile/leads/my-leads"),
          authorizedGet(u"token", "/api/mobile/leads/my-leads")}},
        {"field visit: locations, users, action, reload",
         {authorizedGet(u"token", "/api/mobile/leads/work-locations"),
          authorizedGet(u"token", "/api/mobile/leads/users-by-location",
                        "workLocationId=3&roles=FIELD_AGENT"),
          leadAction(), authorizedGet(u"token", "/api/mobile/leads/L-1")}},
    };

    std::printf("Through a relay adding %lld ms each way (round trip %lld ms):\n\n",
                qlonglong(oneWay.count()), qlonglong(2 * oneWay.count()));
    std::printf("| %-46s | %5s | %24s | %24s |\n", "calls", "count", "fresh connection per call",
                "kept connections (GETs)");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(7, '-').constData(),
                QByteArray(26, '-').constData(), QByteArray(26, '-').constData());
    for (const Scenario &scenario : scenarios) {
        // The shared machine is noisy: the best of three runs of each.
        double fresh = 1e12;
        double kept = 1e12;
        for (int run = 0; run < 3; ++run) {
            std::optional<Backend> perCall;
            fresh =
                qMin(fresh, timedCalls(scenario, [&]() -> Backend & { return perCall.emplace(settings); }));
            Backend shared(settings);
            kept = qMin(kept, timedCalls(scenario, [&]() -> Backend & { return shared; }));
        }
        const auto calls = scenario.calls.size();
        std::printf("| %-46s | %5lld | %9.0f ms (%4.1f RTT/call) | %9.0f ms (%4.1f RTT/call) |\n",
                    scenario.name, qlonglong(calls), fresh, fresh / calls / double(2 * oneWay.count()), kept,
                    kept / calls / double(2 * oneWay.count()));
    }
    return 0;
}
