/*
 * Drives a Navigator over a bare QStackedWidget and checks which screen, location and signals
 * follow from navigation, redirects and session changes. Host, navigator and fake session are
 * built afresh around each test, with a small route table whose labels carry the route's name as
 * object name. Tests that need the sign-in guard install it themselves, and from then on it reads
 * the session's flag at each check and is asked again on the session's signal. The host's widget
 * count is compared with 1 to show that a replaced screen has left the stack at once; its deletion
 * is awaited separately.
 */
#include "app/app_routes.h"
#include "app/navigator.h"
#include "app/page_not_found_screen.h"
#include "context/paths.h"
#include "widgets/top_bar.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

// Stands in for the session holder: a flag and the signal that says it changed.
class FakeSession : public QObject {
    Q_OBJECT
public:
    bool signedIn = false;
    // Emits even when the value stays the same, which the refresh test relies on. Writing signedIn
    // directly changes the guard's answer without telling the navigator.
    void setSignedIn(bool value) {
        signedIn = value;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};

namespace {

// Each screen is a label named after its route, holding the route's parameter.
std::unique_ptr<QWidget> namedScreen(const QString &name, const QString &parameter = {}) {
    auto screen = std::make_unique<QLabel>(parameter);
    screen->setObjectName(name);
    return screen;
}

// Empty when there is no current screen, and also for a screen without an object name, which is
// what the page-not-found row of the guard test expects.
QString screenName(const Navigator &navigator) {
    return navigator.currentScreen() ? navigator.currentScreen()->objectName() : QString();
}

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_host = std::make_unique<QStackedWidget>();
        m_navigator = std::make_unique<Navigator>(m_host.get());
        m_session = std::make_unique<FakeSession>();
        RouteTable routes;
        routes.add(paths::login, [] { return namedScreen(QStringLiteral("login")); });
        routes.add(paths::home, [] { return namedScreen(QStringLiteral("home")); });
        // This path would also fit the pattern below with the id "assigned"; the guard test's row
        // for /leads/assigned expects the fixed route to win.
        routes.add(paths::assignedLeads, [] { return namedScreen(QStringLiteral("assigned")); });
        routes.add(paths::leadDetailsPattern,
                   [](const QString &id) { return namedScreen(QStringLiteral("lead"), id); });
        // A screen that moves on while it is being built, as a screen whose first load
        // fails at once would.
        routes.add(QStringLiteral("/bounce"), [this] {
            // The nested go runs to its end before this builder returns, so the outer navigation
            // is handed a screen for a location that is no longer the current one.
            m_navigator->go(paths::home);
            return namedScreen(QStringLiteral("bounce"));
        });
        m_navigator->setRoutes(std::move(routes));
    }

    void cleanup() {
        // The navigator goes first: it was given the host as a raw pointer, and its redirect may
        // hold a raw pointer to the session.
        m_navigator.reset();
        m_host.reset();
        m_session.reset();
    }

    void eachNavigationReplacesTheScreen() {
        m_navigator->go(paths::home);
        // A QPointer turns null when its widget is deleted, so it can be tested after the screen
        // has been replaced.
        QPointer<QWidget> home = m_navigator->currentScreen();
        QCOMPARE(screenName(*m_navigator), QStringLiteral("home"));

        m_navigator->go(QStringLiteral("/leads/7"));
        QCOMPARE(m_host->count(), 1);
        QCOMPARE(m_host->currentWidget(), m_navigator->currentScreen());
        QCOMPARE(screenName(*m_navigator), QStringLiteral("lead"));
        QCOMPARE(qobject_cast<QLabel *>(m_navigator->currentScreen())->text(), QStringLiteral("7"));
        // QTRY_VERIFY keeps the event loop running while it waits, so a deletion deferred past the
        // end of go still passes.
        QTRY_VERIFY(!home);

        // Going to the location already shown builds its screen afresh.
        QPointer<QWidget> lead = m_navigator->currentScreen();
        m_navigator->go(QStringLiteral("/leads/7"));
        QVERIFY(m_navigator->currentScreen() != lead);
        QCOMPARE(m_host->count(), 1);
        QTRY_VERIFY(!lead);
    }

    void locationChangedTellsEachNewLocation() {
        QSignalSpy changes(m_navigator.get(), &Navigator::locationChanged);
        m_navigator->go(paths::home);
        m_navigator->go(QStringLiteral("/leads/a%2Fb"));
        m_navigator->go(QStringLiteral("/leads/a%2Fb"));
        // Three navigations give two signals: the repeated location rebuilds its screen but is not
        // announced again. The escaped slash stays escaped in the location that is reported.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toString(), paths::home);
        QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("/leads/a%2Fb"));
        QCOMPARE(m_navigator->currentLocation(), QStringLiteral("/leads/a%2Fb"));
    }

    // The guard sees every navigation, the first one and unknown paths included.
    void guardAppliesToEveryNavigation_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("screen");

        QTest::newRow("out, initial /login") << false << "/login"
                                             << "/login"
                                             << "login";
        QTest::newRow("out, /leads/123") << false << "/leads/123"
                                         << "/login"
                                         << "login";
        QTest::newRow("out, unknown") << false << "/nowhere"
                                      << "/login"
                                      << "login";
        QTest::newRow("in, initial /login") << true << "/login"
                                            << "/home"
                                            << "home";
        // A query does not hide the sign-in path from the guard, and it is dropped by the
        // redirect: /login?x=1 ends at plain /home.
        QTest::newRow("in, /login?x=1") << true << "/login?x=1"
                                        << "/home"
                                        << "home";
        QTest::newRow("in, /leads/assigned") << true << "/leads/assigned"
                                             << "/leads/assigned"
                                             << "assigned";
        QTest::newRow("in, /leads/abc") << true << "/leads/abc"
                                        << "/leads/abc"
                                        << "lead";
        // The guard lets this one through, but no route takes two segments after /leads. The
        // location stays as requested, and the empty name stands for the page-not-found screen.
        QTest::newRow("in, /leads/a/b") << true << "/leads/a/b"
                                        << "/leads/a/b"
                                        << "";
    }

    void guardAppliesToEveryNavigation() {
        QFETCH(bool, signedIn);
        QFETCH(QString, requested);
        QFETCH(QString, shown);
        QFETCH(QString, screen);
        guardWithSession();
        // Set without the signal, so that go alone makes the guard run.
        m_session->signedIn = signedIn;
        m_navigator->go(requested);
        QCOMPARE(m_navigator->currentLocation(), shown);
        QCOMPARE(screenName(*m_navigator), screen);
        QCOMPARE(m_host->count(), 1);
    }

    void redirectsAreFollowedToTheEnd() {
        // The redirect is asked again about its own answer: /old gives /older, /older gives the
        // home path, and for that nullopt ends the chain.
        m_navigator->setRedirect([](const QString &location) -> std::optional<QString> {
            if (location == QStringLiteral("/old"))
                return QStringLiteral("/older");
            if (location == QStringLiteral("/older"))
                return paths::home;
            return std::nullopt;
        });
        m_navigator->go(QStringLiteral("/old"));
        QCOMPARE(m_navigator->currentLocation(), paths::home);
    }

    void signingOutAndInMovesTheShownScreen() {
        guardWithSession();
        m_session->signedIn = true;
        m_navigator->go(QStringLiteral("/leads/9"));
        QPointer<QWidget> lead = m_navigator->currentScreen();

        m_session->setSignedIn(false);
        // Nothing runs the event loop between the signal and this check, so the navigator has to
        // move within the emission itself.
        QCOMPARE(m_navigator->currentLocation(), paths::login);
        QCOMPARE(screenName(*m_navigator), QStringLiteral("login"));
        QCOMPARE(m_host->count(), 1);
        QTRY_VERIFY(!lead);

        m_session->setSignedIn(true);
        // Signing in leads from the sign-in screen to home, not back to the lead that was open
        // before.
        QCOMPARE(m_navigator->currentLocation(), paths::home);
        QCOMPARE(screenName(*m_navigator), QStringLiteral("home"));
    }

    // A notification that changes nothing for the guard (a reloaded user, say) must
    // not rebuild the screen and lose what it holds.
    void refreshWithoutRedirectKeepsTheScreen() {
        guardWithSession();
        m_session->signedIn = true;
        m_navigator->go(paths::home);
        QWidget *home = m_navigator->currentScreen();
        // Created after the first navigation, so only signals caused by the refresh are counted.
        QSignalSpy changes(m_navigator.get(), &Navigator::locationChanged);
        m_session->setSignedIn(true);
        QCOMPARE(m_navigator->currentScreen(), home);
        QCOMPARE(changes.count(), 0);
    }

    void screenThatNavigatesWhileBuiltIsReplaced() {
        m_navigator->go(QStringLiteral("/bounce"));
        QCOMPARE(m_navigator->currentLocation(), paths::home);
        // The screen that the bounce builder returns after its nested navigation must neither
        // displace home nor stay behind in the host.
        QCOMPARE(screenName(*m_navigator), QStringLiteral("home"));
        QCOMPARE(m_host->count(), 1);
    }

    void unknownLocationShowsPageNotFound() {
        m_navigator->go(QStringLiteral("/leads/a/b?x=1"));
        auto *screen = qobject_cast<PageNotFoundScreen *>(m_navigator->currentScreen());
        QVERIFY(screen);
        QCOMPARE(screen->findChild<TopBar *>()->title(), QStringLiteral("Page Not Found"));
        QVERIFY(screen->findChild<QLabel *>(QStringLiteral("missingLocation"))
                    ->text()
                    .contains(QStringLiteral("/leads/a/b?x=1")));
        QCOMPARE(m_navigator->currentLocation(), QStringLiteral("/leads/a/b?x=1"));
    }

    // "Home" leads to the home screen, or for a signed-out user on to sign in: a
    // real screen either way.
    void pageNotFoundHomeGoesHome_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("signed in") << true << "/home";
        QTest::newRow("signed out") << false << "/login";
    }

    void pageNotFoundHomeGoesHome() {
        QFETCH(bool, signedIn);
        QFETCH(QString, shown);
        m_navigator->go(QStringLiteral("/nowhere"));
        // Installed only after /nowhere is open. With the guard in place earlier, the signed-out
        // row would have been sent to /login and never have reached the page-not-found screen.
        guardWithSession();
        m_session->signedIn = signedIn;
        QPointer<QWidget> former = m_navigator->currentScreen();
        auto *home = former->findChild<QPushButton *>();
        QCOMPARE(home->text(), QStringLiteral("Home"));
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(m_navigator->currentLocation(), shown);
        QCOMPARE(m_host->count(), 1);
        // The clicked button belongs to the screen being replaced, so the deletion is waited for
        // and not demanded within the click.
        QTRY_VERIFY(!former);
    }

private:
    void guardWithSession() {
        // The lambda captures the session pointer and reads the flag at each call, so later
        // changes count. The session must therefore outlive the navigator's use of the redirect.
        FakeSession *session = m_session.get();
        m_navigator->setRedirect(
            [session](const QString &location) { return routeGuard(session->signedIn, location); });
        m_navigator->refreshOn(session, &FakeSession::changed);
    }

    std::unique_ptr<QStackedWidget> m_host;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<FakeSession> m_session;
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
