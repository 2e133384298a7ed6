// The program as a whole: routes, guard and start-up against the stored session.
#include "app/my_app.h"
#include "app/paths.h"
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "screens/home_screen.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "screens/profile_screen.h"
#include "support/screen_harness.h"

#include <QTest>

class TestAppStart : public QObject {
    Q_OBJECT

    struct Program {
        ScreenHarness harness;
        MyApp window;
        AppContext context{harness.auth,
                           harness.services.leads,
                           harness.services.users,
                           harness.services.leadActions,
                           harness.services.loanTypes,
                           window.navigator(),
                           window.notifier(),
                           harness.clipboard};
    };

private Q_SLOTS:
    void firstScreenFollowsTheStoredSession_data() {
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<QString>("firstLocation");
        QTest::newRow("nothing stored") << false << false << paths::login;
        QTest::newRow("only the token") << true << false << paths::login;
        QTest::newRow("only the user") << false << true << paths::login;
        QTest::newRow("both") << true << true << paths::home;
    }
    void firstScreenFollowsTheStoredSession() {
        QFETCH(bool, withToken);
        QFETCH(bool, withUser);
        QFETCH(QString, firstLocation);
        Program program;
        if (withToken)
            awaitTask(program.harness.storage.saveAccessToken(QStringLiteral("tok-42")));
        if (withUser)
            awaitTask(program.harness.storage.saveUser(telecallerUser()));
        awaitTask(program.harness.auth.init());
        program.window._router(program.context);
        QCOMPARE(program.window.navigator().currentLocation(), firstLocation);
    }

    void everyPathShowsItsScreenOrTheGuardsChoice_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("screenClass");
        const QByteArray notFound = "PageNotFoundScreen";
        QTest::newRow("out /login") << false << "/login"
                                    << "/login" << QByteArray("LoginScreen");
        QTest::newRow("out /home") << false << "/home"
                                   << "/login" << QByteArray("LoginScreen");
        QTest::newRow("out /profile") << false << "/profile"
                                      << "/login" << QByteArray("LoginScreen");
        QTest::newRow("out /leads/123") << false << "/leads/123"
                                        << "/login" << QByteArray("LoginScreen");
        QTest::newRow("out /nowhere") << false << "/nowhere"
                                      << "/login" << QByteArray("LoginScreen");
        QTest::newRow("in /login") << true << "/login"
                                   << "/home" << QByteArray("HomeScreen");
        QTest::newRow("in /login?x=1") << true << "/login?x=1"
                                       << "/home" << QByteArray("HomeScreen");
        QTest::newRow("in /home") << true << "/home"
                                  << "/home" << QByteArray("HomeScreen");
        QTest::newRow("in /profile") << true << "/profile"
                                     << "/profile" << QByteArray("ProfileScreen");
        QTest::newRow("in /leads/assigned") << true << "/leads/assigned"
                                            << "/leads/assigned" << QByteArray("AssignedLeadsScreen");
        QTest::newRow("in /leads/followup") << true << "/leads/followup"
                                            << "/leads/followup" << QByteArray("FollowUpLeadsScreen");
        QTest::newRow("in /leads/abc") << true << "/leads/abc"
                                       << "/leads/abc" << QByteArray("LeadDetailsScreen");
        QTest::newRow("in /leads/a/b") << true << "/leads/a/b"
                                       << "/leads/a/b" << notFound;
        QTest::newRow("in /") << true << "/"
                              << "/" << notFound;
    }
    void everyPathShowsItsScreenOrTheGuardsChoice() {
        QFETCH(bool, signedIn);
        QFETCH(QString, requested);
        QFETCH(QString, shown);
        QFETCH(QByteArray, screenClass);
        Program program;
        if (signedIn)
            program.harness.signIn();
        program.window._router(program.context);
        program.window.navigator().go(requested);
        QCOMPARE(program.window.navigator().currentLocation(), shown);
        QCOMPARE(QByteArray(program.window.navigator().currentScreen()->metaObject()->className()),
                 screenClass);
    }

    void signingOutFromAnyScreenShowsTheSignInScreen() {
        Program program;
        program.harness.signIn();
        program.window._router(program.context);
        program.window.navigator().go(paths::profile);
        program.harness.server.enqueue(ScriptedResponse::json(200, "{}"));
        awaitTask(program.harness.auth.logout());
        QCOMPARE(program.window.navigator().currentLocation(), paths::login);
        QVERIFY(qobject_cast<LoginScreen *>(program.window.navigator().currentScreen()));
    }
};

QTEST_MAIN(TestAppStart)
#include "tst_app_start.moc"
