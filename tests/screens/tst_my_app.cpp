/*
 * Checks the assembled main window: constructing it sets its title and the default locale, and a
 * screen reached through its navigator fills the central widget while a notification overlaps the
 * lower edge. Each test builds its own window.
 */
#include "app/my_app.h"
#include "app/navigator.h"
#include "context/paths.h"
#include "widgets/notifier.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QLocale>
#include <QTest>

class TestMyApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rootSettings() {
        MyApp app;
        QCOMPARE(app.windowTitle(), QStringLiteral("Tolvane Telecaller Desktop"));
        // A default-constructed QLocale carries the process-wide default, so this reads
        // application state and not a property of the window.
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }

    // The screen fills the window; a notification lies over it at the bottom edge.
    void showsTheScreenWithNotificationsAbove() {
        MyApp app;
        RouteTable routes;
        routes.add(paths::home, [] { return std::make_unique<QLabel>(QStringLiteral("home")); });
        app.navigator().setRoutes(std::move(routes));
        app.navigator().go(paths::home);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));

        QWidget *screen = app.navigator().currentScreen();
        QCOMPARE(screen->window(), &app);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->size(), app.centralWidget()->size());

        app.notifier().notify({QStringLiteral("Lead added to follow-up successfully")});
        auto *bar = app.findChild<SnackBar *>();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), app.centralWidget()->rect().bottom());
        // childAt gives the deepest visible child at that point, perhaps a part inside the bar, so
        // a descendant counts as well.
        QWidget *onTop = app.centralWidget()->childAt(bar->geometry().center());
        QVERIFY(onTop == bar || bar->isAncestorOf(onTop));
    }
};

QTEST_MAIN(TestMyApp)
#include "tst_my_app.moc"
