#include "app/app_routes.h"

#include <QTest>

// Where the guard sends each location; an empty `expected` means it stays.
class TestRouteGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guard_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");

        QTest::newRow("out /login") << false << "/login"
                                    << "";
        QTest::newRow("out /login?x=1") << false << "/login?x=1"
                                        << "";
        QTest::newRow("out /home") << false << "/home"
                                   << "/login";
        QTest::newRow("out /profile") << false << "/profile"
                                      << "/login";
        QTest::newRow("out /leads/123") << false << "/leads/123"
                                        << "/login";
        QTest::newRow("out /") << false << "/"
                               << "/login";
        QTest::newRow("out unknown path") << false << "/nowhere"
                                          << "/login";
        QTest::newRow("out /login/ is not the sign-in page") << false << "/login/"
                                                             << "/login";
        QTest::newRow("out /loginx is not the sign-in page") << false << "/loginx"
                                                             << "/login";

        QTest::newRow("in /login") << true << "/login"
                                   << "/home";
        QTest::newRow("in /login?x=1") << true << "/login?x=1"
                                       << "/home";
        QTest::newRow("in /home") << true << "/home"
                                  << "";
        QTest::newRow("in /profile") << true << "/profile"
                                     << "";
        QTest::newRow("in /leads/123") << true << "/leads/123"
                                       << "";
        QTest::newRow("in /") << true << "/"
                              << "";
        QTest::newRow("in /login/ is not the sign-in page") << true << "/login/"
                                                            << "";
    }

    void guard() {
        QFETCH(bool, signedIn);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QCOMPARE(routeGuard(signedIn, location).value_or(QString()), expected);
    }
};

QTEST_MAIN(TestRouteGuard)
#include "tst_route_guard.moc"
