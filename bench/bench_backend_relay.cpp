// Prints the network rows of the bench table: through a relay that holds every
// piece of data for 50 ms each way (a 100 ms round trip), the calls from sign-in
// to the home screen with both counts, and from a lead action to the reloaded
// lead, in round trips, against the in-process test server, whose answers take
// no time. Beside them, the same calls each on a fresh connection of its own
// (TCP, TLS, then the request: three round trips), as every call went before
// connections were kept.
//   build-bench/bench/bench_backend_relay
#include "bench_table.h"
#include "services/auth_service.h"
#include "services/backend.h"
#include "services/lead_actions_service.h"
#include "services/lead_service.h"
#include "support/await_task.h"
#include "support/lead_fixtures.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <list>

namespace {

using namespace std::chrono_literals;

constexpr auto oneWay = 50ms;
constexpr double roundTripMs = 2.0 * oneWay.count();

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

// Whether every call goes on a fresh connection of its own.
enum class Connections { Kept, FreshForEachCall };

// The backends a visit calls through: the program's one, which keeps its
// connections for GETs, or a new one for every call.
class Backends {
public:
    Backends(BackendSettings settings, Connections connections)
        : m_settings(std::move(settings)), m_connections(connections), m_shared(m_settings) {}

    Backend &forNextCall() {
        return m_connections == Connections::Kept ? m_shared : m_perCall.emplace_back(m_settings);
    }

private:
    BackendSettings m_settings;
    Connections m_connections;
    Backend m_shared;
    std::list<Backend> m_perCall;
};

struct VisitTimes {
    double signInToHomeMs;
    double actionToReloadMs;
};

double elapsedMs(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// A short visit: sign-in, the home screen's two lists side by side, a lead
// opened, a follow-up recorded for it and the lead loaded again. The backends
// outlive the visit: its last step ends inside a call of theirs. Every call is
// started into a name before it is awaited: GCC 12 destroys the arguments of a
// call inside a co_await expression twice.
QCoro::Task<VisitTimes> visit(Backends &backends) {
    VisitTimes times{};
    QElapsedTimer timer;
    timer.start();
    AuthService auth(backends.forNextCall());
    auto signIn = auth.login(QStringLiteral("telecaller@tolvane.test"), QStringLiteral("demo1234"));
    const QJsonObject answer = co_await std::move(signIn);
    const QString token = answer.value(QLatin1String("accessToken")).toString();
    LeadService assignedLeads(backends.forNextCall());
    LeadService followUpLeads(backends.forNextCall());
    auto assigned = assignedLeads.getAssignedLeads(token);
    auto followUp = followUpLeads.getFollowUpLeads(token);
    co_await std::move(assigned);
    const QList<Lead> due = co_await std::move(followUp);
    times.signInToHomeMs = elapsedMs(timer);

    const QString leadId = due.first().id;
    LeadService openedLead(backends.forNextCall());
    auto open = openedLead.getLeadById(token, leadId);
    co_await std::move(open);
    timer.restart();
    LeadActionsService actions(backends.forNextCall());
    auto followUpAction = actions.addToFollowUp(token, leadId, QStringLiteral("Asked to call back"),
                                                QDateTime::currentDateTime().addDays(1));
    co_await std::move(followUpAction);
    LeadService reloadedLead(backends.forNextCall());
    auto reload = reloadedLead.getLeadById(token, leadId);
    co_await std::move(reload);
    times.actionToReloadMs = elapsedMs(timer);
    co_return times;
}

QString trips(double ms) {
    return QString::number(ms / roundTripMs, 'f', 1) + QStringLiteral(" trips (") + millis(ms) + u')';
}

VisitTimes visitThrough(const BackendSettings &settings, Connections connections) {
    Backends backends(settings, connections);
    return awaitTask(visit(backends), 60'000);
}

// The answers of a backend with one lead due for a follow-up and one still to call.
ScriptedResponse answerTo(const RecordedRequest &request) {
    if (request.target.endsWith("/login/mobile"))
        return ScriptedResponse::json(200, signInAnswer());
    if (request.target.endsWith("/my-leads"))
        return ScriptedResponse::json(
            200, leadsAnswer({leadJson(QStringLiteral("L-1"), QStringLiteral("FOLLOW_UP")),
                              leadJson(QStringLiteral("L-2"))}));
    if (request.method == "GET")
        return ScriptedResponse::json(
            200, leadAnswer(leadJson(QStringLiteral("L-1"), QStringLiteral("FOLLOW_UP"))));
    return ScriptedResponse::json(200, "{}");
}

BenchRow tripsRow(const QString &figure, const QList<double> &kept, const QList<double> &fresh) {
    return {figure, trips(median(kept)), QStringLiteral("a fresh connection a call: ") + trips(median(fresh)),
            ratioText(median(kept) / median(fresh)), QStringLiteral("-")};
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TestHttpsServer server;
    server.setHandler(answerTo);
    DelayingRelay relay(server.port());
    const BackendSettings settings = TestHttpsServer::backendSettingsFor(relay.port());

    QList<VisitTimes> kept;
    QList<VisitTimes> fresh;
    alternate(
        benchRuns(5),
        [&] {
            kept.append(visitThrough(settings, Connections::Kept));
            return 0.0;
        },
        [&] {
            fresh.append(visitThrough(settings, Connections::FreshForEachCall));
            return 0.0;
        });
    const auto column = [](const QList<VisitTimes> &visits, double VisitTimes::*step) {
        QList<double> samples;
        for (const VisitTimes &times : visits)
            samples.append(times.*step);
        return samples;
    };
    const QString relayed = QStringLiteral("network, %1 ms each way: ").arg(oneWay.count());
    printRow(tripsRow(relayed + QStringLiteral("sign-in to the home screen with both counts"),
                      column(kept, &VisitTimes::signInToHomeMs), column(fresh, &VisitTimes::signInToHomeMs)));
    printRow(tripsRow(relayed + QStringLiteral("a lead action to the reloaded lead"),
                      column(kept, &VisitTimes::actionToReloadMs),
                      column(fresh, &VisitTimes::actionToReloadMs)));
    return 0;
}
