// The program as a whole: routes, guard and start-up against the stored session.
#include "app/paths.h"
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "screens/home_screen.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "screens/profile_screen.h"
#include "support/program_window.h"

#include <QTest>

class TestAppStart : public QObject {
    Q_OBJECT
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
        ScreenHarness harness;
        ProgramWindow program(harness);
        if (withToken)
            awaitTask(harness.storage.saveAccessToken(QStringLiteral("tok-42")));
        if (withUser)
            awaitTask(harness.storage.saveUser(telecallerUser()));
        awaitTask(harness.auth.init());
        program.start();
        QCOMPARE(program.location(), firstLocation);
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
        ScreenHarness harness;
        ProgramWindow program(harness);
        if (signedIn)
            harness.signIn();
        program.start();
        program.window.navigator().go(requested);
        QCOMPARE(program.location(), shown);
        QCOMPARE(QByteArray(program.window.navigator().currentScreen()->metaObject()->className()),
                 screenClass);
    }

    void signingOutFromAnyScreenShowsTheSignInScreen() {
        ScreenHarness harness;
        ProgramWindow program(harness);
        harness.signIn();
        program.start();
        // The home screen's counts are answered first, so the sign-out gets its own answer.
        QTRY_VERIFY(!program.screen<HomeScreen>()->isLoading());
        program.window.navigator().go(paths::profile);
        harness.server.enqueue(ScriptedResponse::json(200, "{}"));
        awaitTask(harness.auth.logout());
        QCOMPARE(program.location(), paths::login);
        QVERIFY(qobject_cast<LoginScreen *>(program.window.navigator().currentScreen()));
    }
};

QTEST_MAIN(TestAppStart)
#include "tst_app_start.moc"
