// The follow-up reminders over the test backend: one notice for the follow-ups that
// fall due, each lead once a day to each user (also after a restart), at sign-in
// (one notice on the desktop for the home screen's two loads), after a load and at
// the minute's tick, never to a signed-out user, never from a failed load or a
// request of their own, a user's list forgotten at her sign-out, and a click that
// asks for the follow-up list.
#include "app/desktop_notifications.h"
#include "app/follow_up_reminders.h"
#include "app/freedesktop_notifications.h"
#include "support/date_time_fixtures.h"
#include "support/fake_notification_server.h"
#include "support/json_fixtures.h"
#include "support/late_answers.h"
#include "support/lead_fixtures.h"
#include "support/program_window.h"
#include "support/screen_harness.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Keeps the summary of every notice shown, and counts the withdrawals.
class RecordingDesktopNotifications : public DesktopNotifications {
public:
    void show(const DesktopNotice &notice) override { shown.append(notice.summary); }
    void withdraw() override { ++withdrawals; }

    QStringList shown;
    int withdrawals = 0;
};

// What the program remembers, with every write landing only when the test says,
// as where writes are gathered and made later.
class LateWritingPreferences : public Preferences {
public:
    QVariant value(const QString &key) const override { return written.value(key); }
    void setValues(const QVariantMap &values) override { pending.insert(values); }
    void land() {
        written.insert(pending);
        pending.clear();
    }

    QVariantMap written;
    QVariantMap pending;
};

const QString announcedKey = QStringLiteral("followUpReminders/announcedByUser");

// A telecaller other than the harness's, sharing the computer's account.
User secondTelecaller() {
    User user = telecallerUser();
    user.id = QStringLiteral("USR-SECOND");
    user.name = QStringLiteral("Second Telecaller");
    return user;
}

// A follow-up lead updated at `updatedAt`, a local time.
QJsonObject followUp(const QString &id, const QDateTime &updatedAt) {
    return withKey(leadJson(id, "FOLLOW_UP"), "updatedAt", updatedAt.toString(Qt::ISODate));
}

// The day the tests start on, at nine in the morning.
QDateTime morning() {
    return local(2025, 12, 1, 9, 0);
}

// Three follow-ups due today, one of them overdue (updated more than 24 hours ago),
// one due only tomorrow, and a lead still to call.
QByteArray theDesk() {
    return leadsAnswer({followUp("F-1", local(2025, 12, 1, 8, 0)),
                        followUp("F-2", local(2025, 11, 30, 10, 0)),
                        followUp("F-3", local(2025, 11, 29, 17, 0)),
                        followUp("F-4", local(2025, 12, 2, 11, 0)), leadJson("L-1", "NEW")});
}

struct Desk {
    Desk() {
        harness.clock = [this] { return now; };
        harness.signIn();
    }

    // The reminders of one run of the program.
    std::unique_ptr<FollowUpReminders> start() {
        return std::make_unique<FollowUpReminders>(harness.auth, harness.services.leads, harness.preferences,
                                                   desktop, [this] { return now; });
    }

    // A screen loads the follow-up list of the user signed in, with `answer` from
    // the backend.
    void load(const QByteArray &answer) {
        harness.server.enqueue(ScriptedResponse::json(200, answer));
        awaitTask(harness.services.leads.getFollowUpLeads(*harness.auth.accessToken()));
    }

    // `user` signs in: her session is restored from the store, as at a start.
    void restoreSessionOf(const User &user, const QString &token) {
        awaitTask(harness.storage.saveAccessToken(token));
        awaitTask(harness.storage.saveUser(user));
        awaitTask(harness.auth.init());
    }

    void signOut() {
        harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out call
        awaitTask(harness.auth.logout());
    }

    // The ids announced today to each user, as the preferences keep them.
    QMap<QString, QStringList> keptLists() const {
        QMap<QString, QStringList> lists;
        const QVariantMap byUser = harness.preferences.value(announcedKey).toMap();
        for (auto user = byUser.cbegin(); user != byUser.cend(); ++user)
            lists.insert(user.key(), user.value().toMap().value("leadIds").toStringList());
        return lists;
    }

    QDateTime now = morning();
    ScreenHarness harness;
    RecordingDesktopNotifications desktop;
};

} // namespace

class TestFollowUpReminders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case loads the list once and then ticks: the notices shown after each.
    void noticeSumsUpWhatFellDue_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("due and overdue") << theDesk() << QStringList{"2 follow-ups due today, 1 overdue"};
        QTest::newRow("one due") << leadsAnswer({followUp("F-1", local(2025, 12, 1, 8, 0))})
                                 << QStringList{"1 follow-up due today"};
        QTest::newRow("one due, two overdue") << leadsAnswer({followUp("F-1", local(2025, 12, 1, 8, 0)),
                                                              followUp("F-2", local(2025, 11, 20, 8, 0)),
                                                              followUp("F-3", local(2025, 11, 29, 8, 0))})
                                              << QStringList{"1 follow-up due today, 2 overdue"};
        QTest::newRow("two overdue") << leadsAnswer({followUp("F-2", local(2025, 11, 20, 8, 0)),
                                                     followUp("F-3", local(2025, 11, 29, 8, 0))})
                                     << QStringList{"2 follow-ups overdue"};
        QTest::newRow("the same lead twice") << leadsAnswer({followUp("F-1", local(2025, 12, 1, 8, 0)),
                                                             followUp("F-1", local(2025, 12, 1, 8, 0))})
                                             << QStringList{"1 follow-up due today"};
        QTest::newRow("due only tomorrow")
            << leadsAnswer({followUp("F-4", local(2025, 12, 2, 0, 0))}) << QStringList{};
        QTest::newRow("no follow-up")
            << leadsAnswer({leadJson("L-1", "NEW"), leadJson("L-2", "CONTACTED")}) << QStringList{};
    }
    void noticeSumsUpWhatFellDue() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, shown);
        Desk desk;
        auto reminders = desk.start();
        desk.load(answer);
        reminders->check();
        QCOMPARE(desk.desktop.shown, shown);
    }

    // Signing in shows the home screen, whose two loads bring one reminder.
    void signingInReminds() {
        Desk desk;
        auto reminders = desk.start();
        desk.harness.server.setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::json(200, theDesk()); });
        ProgramWindow program(desk.harness);
        program.start();
        QTRY_COMPARE(desk.harness.server.requests().size(), 2);
        QTRY_COMPARE(desk.desktop.shown, QStringList{"2 follow-ups due today, 1 overdue"});
        QTest::qWait(50);
        QCOMPARE(desk.desktop.shown.size(), 1);
    }

    // Signing in shows the home screen, whose two loads bring one notice on the
    // desktop, through the notification server; also where what is remembered is
    // written only a while later.
    void signingInShowsOneDesktopNotice_data() {
        QTest::addColumn<bool>("writtenLater");
        QTest::newRow("remembered at once") << false;
        QTest::newRow("remembered a while later") << true;
    }
    void signingInShowsOneDesktopNotice() {
        QFETCH(bool, writtenLater);
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus");
        FakeNotificationServer server;
        QVERIFY(server.serve());
        FreedesktopNotifications notifications;
        LateWritingPreferences latePreferences;
        Desk desk;
        Preferences &preferences =
            writtenLater ? static_cast<Preferences &>(latePreferences) : desk.harness.preferences;
        FollowUpReminders reminders(desk.harness.auth, desk.harness.services.leads, preferences,
                                    notifications, [&desk] { return desk.now; });
        desk.harness.server.setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::json(200, theDesk()); });

        ProgramWindow program(desk.harness);
        program.start();
        QTRY_COMPARE(desk.harness.server.requests().size(), 2);
        QTRY_COMPARE(server.notified.size(), 1);
        QTest::qWait(100);
        latePreferences.land();

        QCOMPARE(server.notified.size(), 1);
        QCOMPARE(server.notified.first().summary, "2 follow-ups due today, 1 overdue");
        server.stop();
    }

    // Telecallers who share the computer's account are each reminded of their own
    // due leads, once a day each, also across restarts.
    void eachUserIsRemindedOfHerOwnLeads() {
        Desk desk;
        auto reminders = desk.start();
        desk.load(theDesk());
        QCOMPARE(desk.desktop.shown.size(), 1);

        reminders = desk.start(); // a restart; the first user's session is still stored
        desk.restoreSessionOf(secondTelecaller(), QStringLiteral("tok-43"));
        desk.load(theDesk());
        QCOMPARE(desk.desktop.shown, QStringList(2, "2 follow-ups due today, 1 overdue"));

        reminders = desk.start();
        desk.restoreSessionOf(telecallerUser(), QStringLiteral("tok-42"));
        desk.load(theDesk());
        desk.restoreSessionOf(secondTelecaller(), QStringLiteral("tok-43"));
        desk.load(theDesk());
        QCOMPARE(desk.desktop.shown.size(), 2);

        // The next day the lists of the day before are dropped at the first reminder.
        desk.now = local(2025, 12, 2, 9, 0);
        reminders->check();
        QCOMPARE(desk.desktop.shown.size(), 3);
        QCOMPARE(desk.keptLists().keys(), QStringList{secondTelecaller().id});
    }

    // Signing out forgets what was announced to the user who signed out, and only
    // that: signed in again the same day, she is reminded again.
    void aUsersListIsForgottenAtHerSignOut() {
        Desk desk;
        auto reminders = desk.start();
        desk.restoreSessionOf(secondTelecaller(), QStringLiteral("tok-43"));
        desk.load(theDesk());
        desk.restoreSessionOf(telecallerUser(), QStringLiteral("tok-42"));
        desk.load(theDesk());
        QCOMPARE(desk.keptLists().keys(), QStringList({telecallerUser().id, secondTelecaller().id}));

        desk.signOut();
        QCOMPARE(desk.keptLists(),
                 (QMap<QString, QStringList>{{secondTelecaller().id, QStringList{"F-1", "F-2", "F-3"}}}));

        desk.restoreSessionOf(telecallerUser(), QStringLiteral("tok-42"));
        desk.load(theDesk());
        QCOMPARE(desk.desktop.shown.size(), 3);
    }

    // Once a lead is announced, neither a reload, the tick, nor a restart of the
    // program announces it again that day; the day after, it is due anew.
    void eachLeadOnceADayAlsoAcrossRestarts() {
        Desk desk;
        auto reminders = desk.start();
        desk.load(theDesk());
        QCOMPARE(desk.desktop.shown, QStringList{"2 follow-ups due today, 1 overdue"});
        desk.load(theDesk());
        reminders->check();
        desk.now = local(2025, 12, 1, 23, 59);
        reminders->check();

        reminders = desk.start();
        desk.load(theDesk());
        QCOMPARE(desk.desktop.shown.size(), 1);
        // What is kept is the day and the ids announced to the user, nothing of the leads.
        QCOMPARE(desk.harness.preferences.values,
                 QVariantMap({{announcedKey,
                               QVariantMap{{telecallerUser().id,
                                            QVariantMap{{"day", "2025-12-01"},
                                                        {"leadIds", QStringList{"F-1", "F-2", "F-3"}}}}}}}));

        // A lead that turns due is announced alone.
        desk.load(leadsAnswer(
            {followUp("F-1", local(2025, 12, 1, 8, 0)), followUp("F-5", local(2025, 12, 1, 11, 0))}));
        QCOMPARE(desk.desktop.shown.last(), "1 follow-up due today");

        // At the first tick of the next day, the tomorrow of the last load is today.
        desk.load(theDesk());
        desk.now = local(2025, 12, 2, 0, 1);
        reminders->check();
        QCOMPARE(desk.desktop.shown.last(), "2 follow-ups due today, 2 overdue");
        QCOMPARE(desk.desktop.shown.size(), 3);
    }

    // The minute's tick announces a follow-up as the day it waits for begins, with
    // no request of its own.
    void theTickAnnouncesAtItsTime() {
        Desk desk;
        desk.now = local(2025, 12, 1, 23, 58);
        auto reminders = desk.start();
        desk.load(leadsAnswer({followUp("F-4", local(2025, 12, 2, 11, 0))}));
        QVERIFY(desk.desktop.shown.isEmpty());
        desk.now = local(2025, 12, 1, 23, 59, 59);
        reminders->check();
        QVERIFY(desk.desktop.shown.isEmpty());
        desk.now = local(2025, 12, 2, 0, 0, 30);
        reminders->check();
        QCOMPARE(desk.desktop.shown, QStringList{"1 follow-up due today"});
        reminders->check();
        QCOMPARE(desk.desktop.shown.size(), 1);
        QCOMPARE(desk.harness.server.requests().size(), 1);
    }

    void aFailedLoadShowsNoReminder_data() {
        QTest::addColumn<ScriptedResponse>("failure");
        QTest::newRow("refused") << ScriptedResponse::json(500, R"({"error":"Database unavailable"})");
        QTest::newRow("a lead that cannot be read")
            << ScriptedResponse::json(200, R"({"leads":[{"id":"F-1"}]})");
    }
    void aFailedLoadShowsNoReminder() {
        QFETCH(ScriptedResponse, failure);
        Desk desk;
        auto reminders = desk.start();
        desk.harness.server.enqueue(failure);
        QVERIFY_THROWS_EXCEPTION(Error, awaitTask(desk.harness.services.leads.getFollowUpLeads("tok-42")));
        reminders->check();
        QVERIFY(desk.desktop.shown.isEmpty());
        QVERIFY(desk.harness.preferences.values.isEmpty());
    }

    // After sign-out nothing is announced: not at the tick, not from a load that ends
    // afterwards; and the notice shown is taken away.
    void neverAfterSignOut() {
        Desk desk;
        auto reminders = desk.start();
        desk.harness.server.setHandler(answeringLate(ScriptedResponse::json(200, theDesk())));
        QCoro::Task<QList<Lead>> late = desk.harness.services.leads.getFollowUpLeads("tok-42");
        QTRY_COMPARE(desk.harness.server.requests().size(), 1);

        awaitTask(desk.harness.auth.logout());
        QVERIFY(desk.desktop.withdrawals > 0);
        desk.harness.server.releaseHeld();
        awaitTask(std::move(late));
        reminders->check();
        desk.now = local(2025, 12, 2, 0, 1);
        reminders->check();
        QVERIFY(desk.desktop.shown.isEmpty());
    }

    // Leads loaded for the session before are no reminder for the next one.
    void theLeadsOfAnEndedSessionAreForgotten() {
        Desk desk;
        auto reminders = desk.start();
        desk.now = local(2025, 11, 28, 9, 0);
        desk.load(leadsAnswer({followUp("F-1", local(2025, 12, 1, 8, 0))}));
        desk.harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out call
        awaitTask(desk.harness.auth.logout());
        desk.harness.signIn();
        desk.now = morning();
        reminders->check();
        QVERIFY(desk.desktop.shown.isEmpty());
    }

    // A click on the notice asks for the follow-up list, while signed in only.
    void clickingTheNoticeAsksForTheFollowUpList() {
        Desk desk;
        auto reminders = desk.start();
        QSignalSpy requested(reminders.get(), &FollowUpReminders::followUpListRequested);
        desk.load(theDesk());
        Q_EMIT desk.desktop.activated();
        QCOMPARE(requested.count(), 1);
        desk.harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out call
        awaitTask(desk.harness.auth.logout());
        Q_EMIT desk.desktop.activated();
        QCOMPARE(requested.count(), 1);
    }
};

QTEST_MAIN(TestFollowUpReminders)
#include "tst_follow_up_reminders.moc"
