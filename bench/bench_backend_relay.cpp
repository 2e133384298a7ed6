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
#include <list>
#include <numeric>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto oneWay = 50ms;

// A TCP relay on 127.0.0.1 to the test server that delivers every piece of
// data oneWay after it arrived, in order, in both directions. Connecting to
// it takes no time on loopback, so it holds a connection's first bytes one
// round trip longer, for the TCP handshake of a real link.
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
        QElapsedTimer connected;
        connected.start();
        connect(from, &QTcpSocket::readyRead, from, [from, target, connected] {
            const auto handshakeLeft =
                std::max(0ms, 2 * oneWay - std::chrono::milliseconds(connected.elapsed()));
            QTimer::singleShot(oneWay + handshakeLeft, from, [target, bytes = from->readAll()] {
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

// What the program does at one point: its calls, side by side.
struct Step {
    const char *name;
    QList<HttpRequest> calls;
};

QList<Step> stepsOfAVisit() {
    const HttpRequest myLeads = authorizedGet(u"token", "/api/mobile/leads/my-leads");
    const HttpRequest lead = authorizedGet(u"token", "/api/mobile/leads/L-1");
    return {
        {"home screen: both lists side by side", {myLeads, myLeads}},
        {"home screen again: both lists side by side", {myLeads, myLeads}},
        {"lead details: the lead", {lead}},
        {"field visit dialog: work locations", {authorizedGet(u"token", "/api/mobile/leads/work-locations")}},
        {"field visit dialog: users of the location",
         {authorizedGet(u"token", "/api/mobile/leads/users-by-location",
                        "workLocationId=3&roles=FIELD_AGENT")}},
        {"the action (POST, always a fresh connection)", {leadAction()}},
        {"lead details: the lead reloaded", {lead}},
    };
}

// Milliseconds for each step, its calls side by side on the Backend that
// backendForCall gives for each call.
QList<double> timedSteps(const QList<Step> &steps, const std::function<Backend &()> &backendForCall) {
    QList<double> millis;
    for (const Step &step : steps) {
        QElapsedTimer timer;
        timer.start();
        std::vector<QCoro::Task<HttpResponse>> calls;
        for (const HttpRequest &call : step.calls)
            calls.push_back(backendForCall().send(call));
        for (auto &call : calls)
            awaitTask(std::move(call));
        millis.append(double(timer.nsecsElapsed()) / 1e6);
    }
    return millis;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TestHttpsServer server;
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, R"({"leads":[]})"); });
    DelayingRelay relay(server.port());
    const BackendSettings settings = TestHttpsServer::backendSettingsFor(relay.port());

    const QList<Step> steps = stepsOfAVisit();
    // The shared machine is noisy: the best of three runs of each step.
    QList<double> fresh(steps.size(), 1e12);
    QList<double> kept(steps.size(), 1e12);
    for (int run = 0; run < 3; ++run) {
        std::list<Backend> perCall;
        const QList<double> freshRun =
            timedSteps(steps, [&]() -> Backend & { return perCall.emplace_back(settings); });
        Backend shared(settings);
        const QList<double> keptRun = timedSteps(steps, [&]() -> Backend & { return shared; });
        for (qsizetype i = 0; i < steps.size(); ++i) {
            fresh[i] = qMin(fresh[i], freshRun[i]);
            kept[i] = qMin(kept[i], keptRun[i]);
        }
    }

    const double roundTrip = double(2 * oneWay.count());
    std::printf("Through a relay adding %lld ms each way (one round trip: %.0f ms), best of 3 runs:\n\n",
                qlonglong(oneWay.count()), roundTrip);
    std::printf("| %-46s | %-25s | %-25s |\n", "step", "a fresh connection a call",
                "kept connections for GETs");
    std::printf("|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(27, '-').constData(),
                QByteArray(27, '-').constData());
    const auto row = [&](const char *name, double freshMs, double keptMs) {
        std::printf("| %-46s | %7.0f ms = %4.1f trips | %7.0f ms = %4.1f trips |\n", name, freshMs,
                    freshMs / roundTrip, keptMs, keptMs / roundTrip);
    };
    for (qsizetype i = 0; i < steps.size(); ++i)
        row(steps[i].name, fresh[i], kept[i]);
    row("all of it", std::accumulate(fresh.begin(), fresh.end(), 0.0),
        std::accumulate(kept.begin(), kept.end(), 0.0));
    return 0;
}
