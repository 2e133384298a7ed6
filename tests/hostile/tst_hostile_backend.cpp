// The program's screens against a backend that answers badly: answers cut off
// or reset, empty and huge bodies, JSON nested ten thousand deep, values of the
// wrong type, duplicate keys, bytes invalid in their charset, refusals of every
// kind, a backend that falls silent or closes before answering, TLS that fails,
// one malformed lead among thousands, timestamps out of range. Each answer is
// made to one call, from the screen where a telecaller makes it, in the
// program's window. It holds when the program then tells the telecaller, in a
// short notification, that the call failed; keeps the session unless the
// answer said that it had expired; and the same step works once the backend
// answers well again.
#include "context/paths.h"
#include "leads/lead_actions.h"
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "screens/home_screen.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "screens/profile_screen.h"
#include "style/theme.h"
#include "support/json_fixtures.h"
#include "support/lead_fixtures.h"
#include "support/program_window.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"
#include "tour/gestures.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/selector.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>

using namespace gestures;
using Certificate = TestHttpsServer::Certificate;
using Ending = ScriptedResponse::Ending;

Q_DECLARE_METATYPE(ScriptedResponse)

namespace {

// A notification longer than this is not read but skimmed, or not read at all.
constexpr qsizetype clearNoticeLength = 300;

const QString leadId = QStringLiteral("L-1");
const QString sessionExpired = QStringLiteral("Session expired. Please login again.");

// The leads the backend holds when it answers well: two to call, one follow-up due.
QByteArray goodLeads() {
    return leadsAnswer({leadJson(leadId), leadJson(QStringLiteral("L-2"), QStringLiteral("CONTACTED")),
                        leadJson(QStringLiteral("L-3"), QStringLiteral("FOLLOW_UP")),
                        leadJson(QStringLiteral("L-4"), QStringLiteral("CONVERTED"))});
}
constexpr int assignedLeads = 2;
constexpr int dueFollowUps = 1;

// The path of a request, without its query.
QByteArray pathOf(const RecordedRequest &request) {
    return request.target.split('?').first();
}

// What a backend in good health answers to each of the program's calls.
ScriptedResponse goodAnswer(const RecordedRequest &request) {
    const QByteArray path = pathOf(request);
    const auto ok = [](QByteArray body) { return ScriptedResponse::json(200, std::move(body)); };
    if (path == "/api/mobile/auth/login/mobile")
        return ok(signInAnswer());
    if (path == "/api/mobile/leads/my-leads")
        return ok(goodLeads());
    if (path == "/api/mobile/leads/" + leadId.toUtf8())
        return ok(leadAnswer(leadJson(leadId)));
    if (path == "/api/mobile/users/me")
        return ok(R"({"user":)" + telecallerUserJson() + '}');
    if (path == "/api/mobile/loan-types")
        return ok(R"({"items":[{"id":"LT-1","name":"Home Loan"},{"id":"LT-2","name":"Gold Loan"}]})");
    if (path == "/api/mobile/leads/work-locations")
        return ok(R"({"locations":[{"id":"WL-1","name":"Pune Central"}]})");
    if (path == "/api/mobile/leads/users-by-location")
        return ok(R"({"users":[{"id":"U-9","name":"Vikram Shah","role":"SENIOR"}]})");
    // Sign-out, the password change and the six actions: done.
    return ok("{}");
}

struct Scene;

// One call of the program's, made from the screen where a telecaller makes it.
struct Endpoint {
    QByteArray method;
    QByteArray path;
    QString screen;
    // Brings the program to where one more step of the telecaller's makes the call.
    std::function<void(Scene &)> prepare;
    // That step; returns what the program told the telecaller once the call ended.
    std::function<Notification(Scene &)> call;
    // The telecaller tries again, the backend well again; throws GestureFailed
    // unless it works.
    std::function<void(Scene &)> retry;
    // Whether a session is there to keep; without one, none may come of the answer.
    bool signedIn = true;

    // The method and the path, with the lead's id as the path's pattern names it.
    QString name() const {
        return QString::fromLatin1(method + ' ' + path).replace(leadId, QStringLiteral(":id"));
    }
};

// The program's window over the test backend, signed in as the endpoint needs,
// with one call's answer made hostile while the test says.
struct Scene {
    Scene(const Endpoint &called, ScriptedResponse hostileAnswer, Certificate hostileCertificate)
        : endpoint(called), answer(std::move(hostileAnswer)), certificate(hostileCertificate),
          harness(std::make_shared<ScriptedCredentialStore>(),
                  answer.kind == ScriptedResponse::Kind::Stall ? ScreenHarness::InactivityLimit::Short
                                                               : ScreenHarness::InactivityLimit::Program) {
        harness.server.setHandler([this](const RecordedRequest &request) {
            const bool isTheCall = request.method == endpoint.method && pathOf(request) == endpoint.path;
            return hostile && isTheCall ? answer : goodAnswer(request);
        });
        if (endpoint.signedIn)
            harness.signIn();
        program.window.resize(1280, 800);
        program.start();
    }

    void turnHostile(bool on) {
        hostile = on;
        if (certificate != Certificate::Trusted)
            harness.server.presentCertificate(on ? certificate : Certificate::Trusted);
    }

    void go(const QString &location) { program.window.navigator().go(location); }

    LeadDetailsScreen *openLead() {
        go(paths::leadDetails(leadId));
        auto *details = waitForScreen<LeadDetailsScreen>(program.window);
        waitUntil([details] { return details->lead() && !details->isLoading() && details->actionPanel(); },
                  QStringLiteral("the lead shows with its actions"));
        return details;
    }

    const QList<Notification> &shown() const { return harness.notifier.shown; }

    // Waits until a notification beyond the first `before` has come and the call
    // has `settled`; returns the last one.
    Notification noticeAfter(qsizetype before, const std::function<bool()> &settled) {
        waitUntil([&] { return shown().size() > before && settled(); },
                  QStringLiteral("a notification says how the call ended"));
        return shown().last();
    }

    // Waits until the last notification reads `text`.
    void waitForNotice(const QString &text) {
        waitUntil([&] { return !shown().isEmpty() && shown().last().text == text; },
                  QStringLiteral("the notification \"%1\" shows").arg(text));
    }

    // What the server answers from; it outlives the server, whose last requests
    // may come while the harness lets the calls in flight end.
    const Endpoint &endpoint;
    const ScriptedResponse answer;
    const Certificate certificate;
    bool hostile = false;

    ScreenHarness harness;
    ProgramWindow program{harness};
    // The dialog the call is made from, where one is.
    QPointer<QDialog> dialog;
};

// Starts the refresh a pull (or F5) starts, and returns what refreshes.
PullToRefresh *pull(QWidget &screen) {
    auto *refresher = screen.findChild<PullToRefresh *>();
    refresher->refresh();
    return refresher;
}

// Each action submitted from its dialog, filled in as a telecaller fills it.
void submitFilledIn(Scene &scene, const LeadAction &action) {
    LeadDetailsScreen *details = scene.openLead();
    QDialog *dialog = fillInAction(*details, action);
    click(*dialog, QStringLiteral("Submit"));
    scene.waitForNotice(action.successNotice);
}

// The text in place of the reassignment form once its work locations failed.
QString reassignmentFailure(const QDialog &dialog) {
    const QLabel *icon = nullptr;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (label->isVisible() && label->accessibleName() == u"Error")
            icon = label;
    if (!icon)
        return {};
    for (const QLabel *label : icon->parentWidget()->findChildren<QLabel *>())
        if (label != icon && !label->text().isEmpty())
            return label->text();
    return {};
}

Endpoint homeCounts() {
    return {
        "GET",
        "/api/mobile/leads/my-leads",
        QStringLiteral("home"),
        [](Scene &scene) {
            HomeScreen *home = waitForScreen<HomeScreen>(scene.program.window);
            waitUntil([home] { return !home->isLoading(); },
                      QStringLiteral("the home screen counts the leads"));
        },
        [](Scene &scene) {
            const qsizetype before = scene.shown().size();
            QPointer refresher = pull(*scene.program.screen<HomeScreen>());
            return scene.noticeAfter(before,
                                     [refresher] { return !refresher || !refresher->isRefreshing(); });
        },
        [](Scene &scene) {
            auto *home = scene.program.screen<HomeScreen>();
            const qsizetype before = scene.shown().size();
            PullToRefresh *refresher = pull(*home);
            waitUntil([refresher] { return !refresher->isRefreshing(); },
                      QStringLiteral("the counts reload"));
            if (home->assignedCount() != assignedLeads || home->followUpCount() != dueFollowUps ||
                scene.shown().size() != before)
                throw GestureFailed(QStringLiteral("the home screen does not count the leads again"));
        },
    };
}

template <typename ListScreen> Endpoint leadList(const QString &location, const QString &screen, int count) {
    return {
        "GET",
        "/api/mobile/leads/my-leads",
        screen,
        [](Scene &) {},
        [location](Scene &scene) {
            const qsizetype before = scene.shown().size();
            scene.go(location);
            QPointer<ListScreen> list = scene.program.screen<ListScreen>();
            return scene.noticeAfter(before, [list] { return !list || !list->isLoading(); });
        },
        [count](Scene &scene) {
            auto *list = scene.program.screen<ListScreen>();
            const qsizetype before = scene.shown().size();
            PullToRefresh *refresher = pull(*list);
            waitUntil([refresher] { return !refresher->isRefreshing(); }, QStringLiteral("the list reloads"));
            if (list->leads().size() != count || scene.shown().size() != before)
                throw GestureFailed(QStringLiteral("the list does not show the leads again"));
        },
    };
}

Endpoint leadDetails() {
    return {
        "GET",
        "/api/mobile/leads/" + leadId.toUtf8(),
        QStringLiteral("lead details"),
        [](Scene &) {},
        [](Scene &scene) {
            const qsizetype before = scene.shown().size();
            scene.go(paths::leadDetails(leadId));
            QPointer<LeadDetailsScreen> details = scene.program.screen<LeadDetailsScreen>();
            return scene.noticeAfter(before, [details] { return !details || !details->isLoading(); });
        },
        [](Scene &scene) { scene.openLead(); },
    };
}

Endpoint profileRefresh() {
    return {
        "GET",
        "/api/mobile/users/me",
        QStringLiteral("profile"),
        [](Scene &scene) { scene.go(paths::profile); },
        [](Scene &scene) {
            QPointer profile = waitForScreen<ProfileScreen>(scene.program.window);
            const qsizetype before = scene.shown().size();
            click(*profile, QStringLiteral("Refresh"));
            return scene.noticeAfter(before, [profile] { return !profile || !profile->isLoading(); });
        },
        [](Scene &scene) {
            click(*waitForScreen<ProfileScreen>(scene.program.window), QStringLiteral("Refresh"));
            scene.waitForNotice(QStringLiteral("Profile refreshed successfully"));
        },
    };
}

Endpoint passwordChange() {
    return {
        "PATCH",
        "/api/mobile/users/password",
        QStringLiteral("profile's password dialog"),
        [](Scene &scene) {
            scene.go(paths::profile);
            scene.dialog = fillInNewPassword(*waitForScreen<ProfileScreen>(scene.program.window),
                                             QStringLiteral("harbour-7"));
        },
        [](Scene &scene) {
            QPointer profile = scene.program.screen<ProfileScreen>();
            const qsizetype before = scene.shown().size();
            click(*scene.dialog, QStringLiteral("Change"));
            return scene.noticeAfter(before,
                                     [profile] { return !profile || !profile->isChangingPassword(); });
        },
        [](Scene &scene) {
            click(*scene.dialog, QStringLiteral("Change"));
            scene.waitForNotice(QStringLiteral("Password changed successfully"));
        },
    };
}

Endpoint leadAction(const QByteArray &path, int action) {
    return {
        "POST",
        path,
        QStringLiteral("action panel: %1").arg(leadActions().at(action).button),
        [action](Scene &scene) { scene.dialog = fillInAction(*scene.openLead(), leadActions().at(action)); },
        [](Scene &scene) {
            QPointer<LeadActions> panel = scene.program.screen<LeadDetailsScreen>()->actionPanel();
            const qsizetype before = scene.shown().size();
            click(*scene.dialog, QStringLiteral("Submit"));
            return scene.noticeAfter(before, [panel] { return !panel || !panel->isLoading(); });
        },
        [action](Scene &scene) { submitFilledIn(scene, leadActions().at(action)); },
    };
}

Endpoint loanTypes() {
    return {
        "GET",
        "/api/mobile/loan-types",
        QStringLiteral("conversion dialog"),
        [](Scene &scene) { scene.openLead(); },
        [](Scene &scene) {
            auto *details = scene.program.screen<LeadDetailsScreen>();
            const qsizetype before = scene.shown().size();
            click(*details->actionPanel(), QStringLiteral("Mark as Converted"));
            scene.dialog = waitForDialog(*details, QStringLiteral("conversionDialog"));
            return scene.noticeAfter(before, [] { return true; });
        },
        [](Scene &scene) {
            // Choosing in the loan types asks for them again.
            auto *selector = scene.dialog->findChild<Selector *>();
            Q_EMIT selector->activated(0);
            chooseEntry(selector, 1, QStringLiteral("the loan types"));
            typeReason(scene.dialog, QStringLiteral("Documents collected"));
            click(*scene.dialog, QStringLiteral("Submit"));
            scene.waitForNotice(QStringLiteral("Lead marked as converted successfully"));
        },
    };
}

Endpoint workLocations() {
    return {
        "GET",
        "/api/mobile/leads/work-locations",
        QStringLiteral("reassign dialog"),
        [](Scene &scene) { scene.openLead(); },
        [](Scene &scene) {
            auto *details = scene.program.screen<LeadDetailsScreen>();
            click(*details->actionPanel(), QStringLiteral("Reassign to Senior"));
            QDialog *dialog = waitForDialog(*details, QStringLiteral("reassignDialog"));
            scene.dialog = dialog;
            // The dialog says it in place of its form.
            QString failure;
            waitUntil([&] { return !(failure = reassignmentFailure(*dialog)).isEmpty(); },
                      QStringLiteral("the dialog says that the work locations failed"));
            return Notification{failure, QColor::fromRgba(theme::failure)};
        },
        [](Scene &scene) {
            click(*scene.dialog, QStringLiteral("Cancel"));
            submitFilledIn(scene, leadActions().at(4));
        },
    };
}

Endpoint locationUsers() {
    return {
        "GET",
        "/api/mobile/leads/users-by-location",
        QStringLiteral("reassign dialog"),
        [](Scene &scene) {
            auto *details = scene.openLead();
            click(*details->actionPanel(), QStringLiteral("Reassign for Field Visit"));
            scene.dialog = waitForDialog(*details, QStringLiteral("reassignDialog"));
            waitUntil([&] { return scene.dialog->findChildren<Selector *>().at(0)->count() > 0; },
                      QStringLiteral("the dialog offers the work locations"));
        },
        [](Scene &scene) {
            const qsizetype before = scene.shown().size();
            Q_EMIT scene.dialog->findChildren<Selector *>().at(0)->activated(0);
            return scene.noticeAfter(before, [] { return true; });
        },
        [](Scene &scene) {
            // Choosing the location again asks for its users again.
            const QList<Selector *> selectors = scene.dialog->findChildren<Selector *>();
            Q_EMIT selectors.at(0)->activated(0);
            chooseEntry(selectors.at(1), 0, QStringLiteral("the users of the location"));
            click(*scene.dialog, QStringLiteral("Cancel"));
        },
    };
}

void signInThroughTheScreen(Scene &scene) {
    waitForScreen<LoginScreen>(scene.program.window);
    signIn(scene.program.window, QStringLiteral("asha@tolvane.test"), QStringLiteral("correct horse"));
}

Endpoint signInCall() {
    Endpoint endpoint{
        "POST",
        "/api/mobile/auth/login/mobile",
        QStringLiteral("sign-in"),
        [](Scene &) {},
        [](Scene &scene) {
            QPointer login = waitForScreen<LoginScreen>(scene.program.window);
            const qsizetype before = scene.shown().size();
            signInThroughTheScreen(scene);
            return scene.noticeAfter(before, [login] { return !login || !login->isLoading(); });
        },
        [](Scene &scene) {
            signInThroughTheScreen(scene);
            waitForScreen<HomeScreen>(scene.program.window);
        },
    };
    endpoint.signedIn = false;
    return endpoint;
}

// Every endpoint the cases below are tried on.
struct Endpoints {
    Endpoint home = homeCounts();
    Endpoint assigned =
        leadList<AssignedLeadsScreen>(paths::assignedLeads, QStringLiteral("assigned leads"), assignedLeads);
    Endpoint followUp =
        leadList<FollowUpLeadsScreen>(paths::followUpLeads, QStringLiteral("follow-up leads"), dueFollowUps);
    Endpoint details = leadDetails();
    Endpoint profile = profileRefresh();
    Endpoint password = passwordChange();
    Endpoint followUpAction = leadAction("/api/mobile/leads/actions/add-to-followup", 0);
    Endpoint convertAction = leadAction("/api/mobile/leads/actions/mark-converted", 1);
    Endpoint postponeAction = leadAction("/api/mobile/leads/actions/mark-lost", 2);
    Endpoint fieldVisitAction = leadAction("/api/mobile/leads/actions/reassign-field-visit", 3);
    Endpoint seniorAction = leadAction("/api/mobile/leads/actions/reassign-to-senior", 4);
    Endpoint supervisorAction = leadAction("/api/mobile/leads/actions/reassign-to-supervisor", 5);
    Endpoint loanTypeList = loanTypes();
    Endpoint workLocationList = workLocations();
    Endpoint userList = locationUsers();
    Endpoint signIn = signInCall();
};

const Endpoints &endpoints() {
    static const Endpoints all;
    return all;
}

// Hostile answers, by what they do wrong.

ScriptedResponse html(int status, QByteArray body = "<html><body><h1>Oops</h1></body></html>") {
    return ScriptedResponse::withContentType(status, "text/html; charset=utf-8", std::move(body));
}

ScriptedResponse withHeader(ScriptedResponse response, QByteArray name, QByteArray value) {
    response.headers.append({std::move(name), std::move(value)});
    return response;
}

// The head promises more body than comes before the connection ends as `ending` says.
ScriptedResponse cutOff(const QByteArray &partBody, Ending ending) {
    return ScriptedResponse::closeAfter(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
            QByteArray::number(partBody.size() + 4096) + "\r\n\r\n" + partBody,
        ending);
}

// {"key": [[[...]]]} nested `depth` deep.
QByteArray nested(const QByteArray &key, int depth) {
    return "{\"" + key + "\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
}

// Tens of megabytes, to be put into an answer.
const QByteArray &tensOfMegabytes(char filler) {
    static std::map<char, QByteArray> bodies;
    auto [at, added] = bodies.try_emplace(filler);
    if (added)
        at->second = QByteArray(20 * 1000 * 1000, filler);
    return at->second;
}

// 5,000 leads, one of them with its mobile number written as a number.
QByteArray thousandsWithOneMalformed() {
    QList<QJsonObject> leads;
    for (int index = 0; index < 5000; ++index)
        leads.append(leadJson(QStringLiteral("L-%1").arg(index + 100)));
    leads[3517] = withKey(leads[3517], QStringLiteral("mobile"), 9845000001.0);
    return leadsAnswer(leads);
}

QByteArray leadsWithTimestamp(const QString &key, const QString &timestamp) {
    return leadsAnswer(
        {leadJson(leadId),
         withKey(leadJson(QStringLiteral("L-3"), QStringLiteral("FOLLOW_UP")), key, timestamp)});
}

QByteArray leadWithTimestamp(const QString &key, const QString &timestamp) {
    return leadAnswer(withKey(leadJson(leadId), key, timestamp));
}

// The lead list in UTF-16, as a backend that misstates its charset sends it.
QByteArray utf16(const QByteArray &utf8) {
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()),
                                                  text.size() * qsizetype(sizeof(char16_t)));
}

struct Tally {
    int tried = 0;
    int held = 0;
    QStringList screens;
};

} // namespace

Q_DECLARE_METATYPE(const Endpoint *)
Q_DECLARE_METATYPE(TestHttpsServer::Certificate)

class TestHostileBackend : public QObject {
    Q_OBJECT

    // By endpoint, in the order first tried.
    QList<std::pair<QString, Tally>> m_tallies;
    Tally m_total;

    Tally &tallyOf(const Endpoint &endpoint) {
        for (auto &[name, tally] : m_tallies)
            if (name == endpoint.name()) {
                if (!tally.screens.contains(endpoint.screen))
                    tally.screens.append(endpoint.screen);
                return tally;
            }
        m_tallies.append({endpoint.name(), Tally{0, 0, {endpoint.screen}}});
        return m_tallies.last().second;
    }

private Q_SLOTS:
    void holdsEveryHostileAnswer_data() {
        QTest::addColumn<const Endpoint *>("endpoint");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<Certificate>("certificate");
        // What the notification says, in part; the expiry of the session says
        // that and ends it.
        QTest::addColumn<QString>("says");
        const Endpoints &at = endpoints();
        const auto row = [](const Endpoint &endpoint, const char *what, ScriptedResponse answer, QString says,
                            Certificate certificate = Certificate::Trusted) {
            QTest::addRow("%s | %s", qPrintable(endpoint.screen), what)
                << &endpoint << std::move(answer) << certificate << std::move(says);
        };
        const auto json = ScriptedResponse::json;
        const QString unreachable = QStringLiteral("Could not reach the backend");
        const QString cutShort = QStringLiteral("closed the connection before its answer was complete");
        const QString silent = QStringLiteral("The backend sent nothing for 1 s");
        const QString notUtf8 = QStringLiteral("not valid UTF-8 text");
        const QString empty = QStringLiteral("The backend's answer is empty, not JSON");
        const QString notJson = QStringLiteral("not JSON");
        const QString unreadable = QStringLiteral("Unreadable");
        // An action whose answer is lost after it went out: the lead, fetched again
        // from a backend that answers well, shows it not recorded.
        const QString notRecorded = QStringLiteral("It was not recorded; you can try again.");

        row(at.home, "cut off", cutOff(R"({"leads":[{"id":"L-1","firstName":)", Ending::Close), cutShort);
        row(at.home, "reset mid-body", cutOff(R"({"leads":[{"id":"L-1",)", Ending::Reset), cutShort);
        row(at.home, "200 with an empty body", json(200, ""), notJson);
        row(at.home, "nested 10,000 deep", json(200, nested("leads", 10000)), notJson);
        row(at.home, "leads as a text", json(200, R"({"leads":"many"})"), unreadable);
        row(at.home, "500 without error", json(500, "{}"), QStringLiteral("Failed to fetch leads"));
        row(at.home, "401: session expired", json(401, "{}"), sessionExpired);
        row(at.home, "stalled", ScriptedResponse::stall(), silent);

        row(at.assigned, "one malformed lead of 5,000", json(200, thousandsWithOneMalformed()), unreadable);
        row(at.assigned, "lead id as a number",
            json(200, leadsAnswer({withKey(leadJson(leadId), QStringLiteral("id"), 7)})), unreadable);
        row(at.assigned, "tens of MB, not JSON", json(200, tensOfMegabytes('x')), notJson);
        row(at.assigned, "invalid UTF-8",
            json(200, R"({"leads":[{"id":"L-)"
                      "\xC3\x28"
                      R"("}]})"),
            notUtf8);
        row(at.assigned, "duplicate key, the last one wrong", json(200, R"({"leads":[],"leads":{}})"),
            unreadable);
        row(at.assigned, "503 with error", json(503, R"({"error":"Service unavailable"})"),
            QStringLiteral("Service unavailable"));
        row(at.assigned, "closed before answering", ScriptedResponse::closeAfter(), cutShort);
        row(at.assigned, "untrusted certificate", json(200, goodLeads()), unreachable,
            Certificate::Untrusted);

        row(at.followUp, "month 13", json(200, leadsWithTimestamp("updatedAt", "2025-13-01T09:00:00.000Z")),
            unreadable);
        row(at.followUp, "year 275760",
            json(200, leadsWithTimestamp("updatedAt", "+275760-09-13T00:00:00.001Z")), unreadable);
        row(at.followUp, "UTF-16 declared ISO-8859-1",
            ScriptedResponse::withContentType(200, "application/json; charset=ISO-8859-1",
                                              utf16(goodLeads())),
            notJson);
        row(at.followUp, "UTF-16 in an unknown charset",
            ScriptedResponse::withContentType(200, "application/json; charset=x-klingon", utf16(goodLeads())),
            notJson);
        row(at.followUp, "US-ASCII with a byte above 0x7F",
            ScriptedResponse::withContentType(200, "application/json; charset=us-ascii",
                                              R"({"leads":[],"note":"caf)"
                                              "\xE9"
                                              R"("})"),
            QStringLiteral("not valid US-ASCII text"));
        row(at.followUp, "301 elsewhere",
            withHeader(json(301, "{}"), "Location", "https://elsewhere.example/api/mobile/leads/my-leads"),
            QStringLiteral("Failed to fetch leads"));
        row(at.followUp, "204", json(204, ""), empty);
        row(at.followUp, "error an object", json(500, R"({"error":{"code":17,"detail":"db down"}})"),
            QStringLiteral("db down"));
        row(at.followUp, "tens of MB of error text",
            json(500, R"({"error":")" + tensOfMegabytes('e') + R"("})"), QStringLiteral("eeee"));

        row(at.details, "JSON cut short", json(200, R"({"lead":{"id":"L-1",)"), notJson);
        row(at.details, "lead as a list", json(200, R"({"lead":[]})"), unreadable);
        row(at.details, "404 with error", json(404, R"({"error":"Lead not found"})"),
            QStringLiteral("Lead not found"));
        row(at.details, "404 as a web page", html(404), notJson);
        row(at.details, "tens of MB of blanks, then the wrong type",
            json(200, tensOfMegabytes(' ') + R"({"lead":5})"), unreadable);
        row(at.details, "30 February", json(200, leadWithTimestamp("createdAt", "2025-02-30T09:00:00.000Z")),
            unreadable);
        row(at.details, "duplicate key, the last one wrong",
            json(200,
                 leadAnswer(leadJson(leadId)).replace(R"("status":"NEW")", R"("status":"NEW","status":5)")),
            QStringLiteral("\"status\" should be a text but is a number"));
        row(at.details, "401: session expired", json(401, R"({"error":"who are you"})"), sessionExpired);
        row(at.details, "stalled", ScriptedResponse::stall(), silent);
        row(at.details, "expired certificate", json(200, leadAnswer(leadJson(leadId))), unreachable,
            Certificate::Expired);

        row(at.profile, "user a number", json(200, R"({"user":42})"), unreadable);
        row(at.profile, "user without e-mail", json(200, R"({"user":{"id":"U-7","name":"Asha"}})"),
            unreadable);
        row(at.profile, "error a number", json(500, R"({"error":42})"), QStringLiteral("42"));
        row(at.profile, "201", json(201, R"({"user":)" + telecallerUserJson() + '}'),
            QStringLiteral("Failed to fetch user profile"));
        row(at.profile, "invalid UTF-8 in the error",
            json(500, R"({"error":"bad )"
                      "\xFF\xFE"
                      R"("})"),
            notUtf8);
        row(at.profile, "invalid token: session expired", json(401, R"({"error":"Invalid token"})"),
            sessionExpired);

        row(at.password, "500 with error null", json(500, R"({"error":null})"),
            QStringLiteral("Failed to change password"));
        row(at.password, "error a list", json(400, R"({"error":["too","short"]})"), QStringLiteral("too"));
        row(at.password, "closed without TLS close_notify",
            ScriptedResponse::closeAfter({}, Ending::CloseWithoutTlsNotify), cutShort);
        row(at.password, "204", json(204, ""), empty);
        row(at.password, "stalled", ScriptedResponse::stall(), silent);

        row(at.followUpAction, "500 as a web page", html(500), notJson);
        row(at.followUpAction, "201", json(201, "{}"), QStringLiteral("Failed to add to follow-up"));
        row(at.convertAction, "503 with Retry-After",
            withHeader(json(503, R"({"error":"Service unavailable"})"), "Retry-After", "120"),
            QStringLiteral("Service unavailable"));
        row(at.convertAction, "closed before answering", ScriptedResponse::closeAfter(), notRecorded);
        row(at.postponeAction, "token expired: session expired", json(403, R"({"error":"Token expired"})"),
            sessionExpired);
        row(at.postponeAction, "cut off", cutOff("{", Ending::Close), notRecorded);
        row(at.fieldVisitAction, "certificate for another host", json(200, "{}"), unreachable,
            Certificate::WrongHost);
        row(at.fieldVisitAction, "404 without a body", json(404, ""), empty);
        row(at.seniorAction, "error a boolean", json(500, R"({"error":true})"), QStringLiteral("true"));
        row(at.seniorAction, "301 elsewhere",
            withHeader(json(301, "{}"), "Location", "https://elsewhere.example/"),
            QStringLiteral("Failed to reassign to senior"));
        row(at.supervisorAction, "stalled", ScriptedResponse::stall(), notRecorded);
        row(at.supervisorAction, "tens of MB of web page", html(400, tensOfMegabytes('h')), notJson);

        row(at.loanTypeList, "items as a text", json(200, R"({"items":"home, gold"})"), unreadable);
        row(at.loanTypeList, "a name as a number", json(200, R"({"items":[{"id":"LT-1","name":5}]})"),
            unreadable);
        row(at.loanTypeList, "500", json(500, R"({"error":"boom"})"),
            QStringLiteral("Failed to load loan types"));
        row(at.loanTypeList, "nested 10,000 deep", json(200, nested("items", 10000)), notJson);

        row(at.workLocationList, "tens of MB of web page with 500", html(500, tensOfMegabytes('w')),
            QStringLiteral("Failed to load work locations: 500"));
        row(at.workLocationList, "no locations", json(200, R"({"places":[]})"),
            QStringLiteral("No locations data in response"));
        row(at.workLocationList, "location id a number",
            json(200, R"({"locations":[{"id":1,"name":"Pune"}]})"), unreadable);
        row(at.workLocationList, "invalid UTF-8",
            json(200, R"({"locations":[{"id":"WL-)"
                      "\xED\xA0\x80"
                      R"("}]})"),
            notUtf8);

        row(at.userList, "500", json(500, R"({"error":"boom"})"), QStringLiteral("Failed to load users"));
        row(at.userList, "users an object", json(200, R"({"users":{"id":"U-9"}})"), unreadable);
        row(at.userList, "reset mid-body", cutOff(R"({"users":[{"id":)", Ending::Reset), cutShort);

        row(at.signIn, "token a number",
            json(200, R"({"accessToken":5,"user":)" + telecallerUserJson() + '}'), unreadable);
        row(at.signIn, "no user", json(200, R"({"accessToken":"tok-42"})"), unreadable);
        row(at.signIn, "500 as a web page", html(500), notJson);
        row(at.signIn, "200 with an empty body", json(200, ""), notJson);
        row(at.signIn, "nested 10,000 deep", json(200, nested("user", 10000)), notJson);
        row(at.signIn, "untrusted certificate", json(200, signInAnswer()), unreachable,
            Certificate::Untrusted);
    }

    void holdsEveryHostileAnswer() {
        QFETCH(const Endpoint *, endpoint);
        QFETCH(ScriptedResponse, answer);
        QFETCH(Certificate, certificate);
        QFETCH(QString, says);
        Tally &tally = tallyOf(*endpoint);
        ++tally.tried;
        ++m_total.tried;

        Scene scene(*endpoint, answer, certificate);
        Notification told;
        try {
            endpoint->prepare(scene);
            scene.turnHostile(true);
            told = endpoint->call(scene);
            scene.turnHostile(false);
        } catch (const GestureFailed &failure) {
            QFAIL(failure.what());
        }
        QVERIFY2(!told.text.trimmed().isEmpty(), "the notification says nothing");
        QVERIFY2(
            told.text.size() <= clearNoticeLength,
            qPrintable(QStringLiteral("%1 characters: %2…").arg(told.text.size()).arg(told.text.left(80))));
        QVERIFY2(told.background != QColor::fromRgba(theme::success), qPrintable(told.text));
        QVERIFY2(told.text.contains(says), qPrintable(told.text));

        const std::optional<QString> storedToken = awaitTask(scene.harness.storage.getAccessToken());
        if (says == sessionExpired) {
            QCOMPARE(told.text, sessionExpired);
            QVERIFY(!scene.harness.auth.isAuthenticated());
            QCOMPARE(storedToken, std::nullopt);
            QCOMPARE(scene.program.location(), paths::login);
        } else if (endpoint->signedIn) {
            QVERIFY(scene.harness.auth.isAuthenticated());
            QCOMPARE(scene.harness.auth.accessToken(), QStringLiteral("tok-42"));
            QCOMPARE(storedToken, QStringLiteral("tok-42"));
            QVERIFY(awaitTask(scene.harness.storage.getUser()).has_value());
        } else {
            QVERIFY(!scene.harness.auth.isAuthenticated());
            QCOMPARE(storedToken, std::nullopt);
        }

        try {
            if (says == sessionExpired)
                signInCall().retry(scene);
            else
                endpoint->retry(scene);
        } catch (const GestureFailed &failure) {
            QFAIL(failure.what());
        }
        ++tally.held;
        ++m_total.held;
    }

    void cleanupTestCase() {
        for (const auto &[name, tally] : std::as_const(m_tallies))
            std::printf("hostile answers to %-56s %3d tried, %3d held  (%s)\n", qPrintable(name), tally.tried,
                        tally.held, qPrintable(tally.screens.join(QStringLiteral(", "))));
        std::printf("hostile answers: %d tried, %d held\n", m_total.tried, m_total.held);
        std::fflush(stdout);
    }
};

QTEST_MAIN(TestHostileBackend)
#include "tst_hostile_backend.moc"
