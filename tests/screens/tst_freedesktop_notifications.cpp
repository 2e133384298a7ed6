// Desktop notices through the session bus, against a notification server of the
// test's own: what a notice sends, one notice in place of the one before (also one
// sent before the first's id is known), a click on it, taking it away (also before
// its id is known), and a bus without a server.
#include "app/freedesktop_notifications.h"
#include "support/fake_notification_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

namespace {

const DesktopNotice notice{"2 follow-ups due today", "Click to open the follow-up leads.",
                           "Open Follow-up Leads"};

} // namespace

class TestFreedesktopNotifications : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus");
    }

    // The server runs on a connection of its own, as a desktop's would.
    void init() { QVERIFY(m_fake.serve()); }
    void cleanup() { m_fake.stop(); }

    void aNoticeGoesToTheServerInPlaceOfTheOneBefore() {
        FreedesktopNotifications notifications;
        notifications.show(notice);
        QTRY_COMPARE(m_fake.notified.size(), 1);
        const FakeNotificationServer::Notice &first = m_fake.notified.first();
        QCOMPARE(first.appName, "Tolvane Telecaller Desktop");
        QCOMPARE(first.replacesId, 0u);
        QCOMPARE(first.icon, "com.tolvane.Telecaller");
        QCOMPARE(first.summary, notice.summary);
        QCOMPARE(first.body, notice.body);
        QCOMPARE(first.actions, QStringList({"default", "Open Follow-up Leads"}));
        QCOMPARE(first.hints.value("desktop-entry"), QVariant("com.tolvane.Telecaller"));
        QCOMPARE(first.timeout, -1);

        notifications.show(notice);
        QTRY_COMPARE(m_fake.notified.size(), 2);
        QCOMPARE(m_fake.notified.last().replacesId, 42u);
    }

    // Only a click on the notice shown counts, not another action or another notice.
    void aClickOnTheNoticeActivatesIt() {
        FreedesktopNotifications notifications;
        QSignalSpy activated(&notifications, &DesktopNotifications::activated);
        showAndKnowItsId(notifications);
        Q_EMIT m_fake.ActionInvoked(42, "other");
        Q_EMIT m_fake.ActionInvoked(7, "default");
        Q_EMIT m_fake.ActionInvoked(42, "default");
        QTRY_COMPARE(activated.count(), 1);
        QTest::qWait(50);
        QCOMPARE(activated.count(), 1);
    }

    void withdrawingClosesTheNoticeShown() {
        FreedesktopNotifications notifications;
        showAndKnowItsId(notifications);
        notifications.withdraw();
        QTRY_COMPARE(m_fake.closed, QList<uint>{42});
        // Nothing is left to close.
        notifications.withdraw();
        QTest::qWait(50);
        QCOMPARE(m_fake.closed.size(), 1);
    }

    // Taken away before the server said its id, the notice is closed once it is known.
    void aNoticeTakenAwayOnItsWayIsClosed() {
        FreedesktopNotifications notifications;
        notifications.show(notice);
        notifications.show(notice);
        notifications.withdraw();
        QTRY_COMPARE(m_fake.closed, QList<uint>{42});
        QTest::qWait(50);
        QCOMPARE(m_fake.notified.size(), 1);
    }

    // A notice the user closed is not replaced: the next one is a notice of its own.
    void aClosedNoticeIsNotReplaced() {
        FreedesktopNotifications notifications;
        showAndKnowItsId(notifications);
        Q_EMIT m_fake.NotificationClosed(42, 2);
        QTest::qWait(50);
        notifications.show(notice);
        QTRY_COMPARE(m_fake.notified.size(), 3);
        QCOMPARE(m_fake.notified.last().replacesId, 0u);
    }

    // Without a server on the bus (and, offscreen, without a tray) nothing shows and
    // nothing fails.
    void withoutAServerNothingFails() {
        cleanup();
        FreedesktopNotifications notifications;
        QSignalSpy activated(&notifications, &DesktopNotifications::activated);
        notifications.show(notice);
        QTest::qWait(200);
        notifications.withdraw();
        QCOMPARE(activated.count(), 0);
        init();
    }

private:
    // Shows a notice twice, so that the server's id for the first is known when the
    // second replaces it.
    void showAndKnowItsId(FreedesktopNotifications &notifications) {
        notifications.show(notice);
        QTRY_COMPARE(m_fake.notified.size(), 1);
        notifications.show(notice);
        QTRY_COMPARE(m_fake.notified.size(), 2);
        QCOMPARE(m_fake.notified.last().replacesId, 42u);
    }

    FakeNotificationServer m_fake;
};

QTEST_MAIN(TestFreedesktopNotifications)
#include "tst_freedesktop_notifications.moc"
