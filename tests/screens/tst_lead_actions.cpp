// The lead action panel with scripted dialogs against the test backend: what each
// action sends, what the telecaller is told, the busy state, refusals and expiry.
#include "style/theme.h"
#include "support/date_time_fixtures.h"
#include "support/late_answers.h"
#include "support/lead_fixtures.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"
#include "support/scripted_dialogs.h"
#include "widgets/filled_button.h"
#include "widgets/lead_actions.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(DialogResult)

namespace {

const QString actionLabels[] = {"Add to Follow-up",         "Mark as Converted",  "Mark as Postponed",
                                "Reassign for Field Visit", "Reassign to Senior", "Reassign to Supervisor"};

// A panel for lead "L/7", with the dialogs answered by the test. Every run of
// onActionComplete is recorded after the notifications shown until then.
struct PanelFixture {
    PanelFixture() {
        harness.signIn();
        panel = std::make_unique<LeadActions>(context, lead(), [this] {
            events.append(
                QStringLiteral("reloaded after %1 notification(s)").arg(harness.notifier.shown.size()));
        });
        panel->resize(900, 300);
        panel->show();
    }

    static Lead lead() { return Lead::fromJson(leadJson("L/7", "NEW")); }

    // Presses the button labelled `label`, as the telecaller would.
    void press(const QString &label) {
        QAbstractButton *button = buttonNamed(*panel, label);
        if (!button)
            qFatal("no button %s", qPrintable(label));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    ScreenHarness harness;
    ScriptedDialogs dialogs;
    AppContext context =
        composeAppContext(harness.auth, harness.services, harness.navigator, harness.desktop(), dialogs,
                          harness.composition.browsedList, harness.clock);
    std::unique_ptr<LeadActions> panel;
    QStringList events;
};

DialogResult reassignment() {
    return {{"workLocationId", "WL-2"},
            {"userId", "U-3"},
            {"reason", "Needs a visit"},
            {"date", local(2025, 4, 1, 9, 5)}};
}

} // namespace

class TestLeadActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachActionSendsItsResult_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<DialogResult>("result");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("success");
        const QByteArray lead = R"({"leadId":"L/7",)";
        const QByteArray date = R"("2025-04-01T09:05:00.000")";
        QTest::newRow("follow-up")
            << "Add to Follow-up"
            << DialogResult{{"reason", "Call after Diwali"}, {"followUpDate", local(2025, 4, 1, 9, 5)}}
            << "showFollowUpModal()" << QByteArray("/api/mobile/leads/actions/add-to-followup")
            << QByteArray(lead + R"("reason":"Call after Diwali","followUpDate":)" + date + "}")
            << "Lead added to follow-up successfully";
        QTest::newRow("converted with a loan type")
            << "Mark as Converted" << DialogResult{{"remark", "Signed"}, {"loanTypeId", "LT-4"}}
            << "showConvertedModal(tok-42)" << QByteArray("/api/mobile/leads/actions/mark-converted")
            << QByteArray(lead + R"("remark":"Signed","loanTypeId":"LT-4"})")
            << "Lead marked as converted successfully";
        QTest::newRow("converted, not sure: no loan type at all")
            << "Mark as Converted" << DialogResult{{"remark", "Signed"}, {"loanTypeId", QVariant()}}
            << "showConvertedModal(tok-42)" << QByteArray("/api/mobile/leads/actions/mark-converted")
            << QByteArray(lead + R"("remark":"Signed"})") << "Lead marked as converted successfully";
        QTest::newRow("postponed is lost at midnight")
            << "Mark as Postponed"
            << DialogResult{{"reason", "Client busy"}, {"availableDate", local(2025, 4, 1, 0, 0)}}
            << "showLostModal()" << QByteArray("/api/mobile/leads/actions/mark-lost")
            << QByteArray(lead + R"("reason":"Client busy","availableDate":"2025-04-01T00:00:00.000"})")
            << "Lead marked as postponed successfully";
        QTest::newRow("field visit") << "Reassign for Field Visit" << reassignment()
                                     << "showReassignModal(tok-42, Reassign for Field Visit, FIELD_VISIT)"
                                     << QByteArray("/api/mobile/leads/actions/reassign-field-visit")
                                     << QByteArray(lead +
                                                   R"("workLocationId":"WL-2","assignedToId":"U-3",)"
                                                   R"("reason":"Needs a visit","visitDate":)" +
                                                   date + "}")
                                     << "Lead reassigned for field visit successfully";
        QTest::newRow("senior") << "Reassign to Senior" << reassignment()
                                << "showReassignModal(tok-42, Reassign to Senior, SENIOR)"
                                << QByteArray("/api/mobile/leads/actions/reassign-to-senior")
                                << QByteArray(lead +
                                              R"("workLocationId":"WL-2","seniorId":"U-3",)"
                                              R"("reason":"Needs a visit","assignmentDate":)" +
                                              date + "}")
                                << "Lead reassigned to senior successfully";
        QTest::newRow("supervisor") << "Reassign to Supervisor" << reassignment()
                                    << "showReassignModal(tok-42, Reassign to Supervisor, SUPERVISOR)"
                                    << QByteArray("/api/mobile/leads/actions/reassign-to-supervisor")
                                    << QByteArray(lead +
                                                  R"("workLocationId":"WL-2","supervisorId":"U-3",)"
                                                  R"("reason":"Needs a visit","assignmentDate":)" +
                                                  date + "}")
                                    << "Lead reassigned to supervisor successfully";
    }
    void eachActionSendsItsResult() {
        QFETCH(QString, button);
        QFETCH(DialogResult, result);
        QFETCH(QString, opened);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, success);
        PanelFixture fixture;
        fixture.dialogs.results.enqueue(result);
        fixture.harness.server.enqueue(ScriptedResponse::json(200, "{}"));
        fixture.press(button);
        QTRY_VERIFY(!fixture.events.isEmpty());

        QCOMPARE(fixture.dialogs.opened, QStringList{opened});
        const TestHttpsServer &server = fixture.harness.server;
        QCOMPARE(server.requests(),
                 QList{server.expectedRequest("POST", path,
                                              {{"Content-Type", "application/json; charset=utf-8"},
                                               {"Authorization", "Bearer tok-42"}},
                                              body)});
        QCOMPARE(fixture.harness.notifier.shown.size(), 1);
        QCOMPARE(fixture.harness.notifier.shown.first().text, success);
        QCOMPARE(fixture.harness.notifier.shown.first().background, QColor::fromRgba(theme::success));
        QCOMPARE(fixture.harness.notifier.shown.first().durationMs, 4000);
        // The green notification comes first, then the lead is loaded again.
        QCOMPARE(fixture.events, QStringList{"reloaded after 1 notification(s)"});
        QTRY_VERIFY(!fixture.panel->isLoading());
        QVERIFY(buttonNamed(*fixture.panel, button)->isVisible());
    }

    void cancellingSendsNothing_data() {
        QTest::addColumn<QString>("button");
        for (const QString &label : actionLabels)
            QTest::newRow(qPrintable(label)) << label;
    }
    void cancellingSendsNothing() {
        QFETCH(QString, button);
        PanelFixture fixture;
        fixture.press(button);
        QTRY_COMPARE(fixture.dialogs.opened.size(), 1);
        QTest::qWait(50);
        QVERIFY(fixture.harness.server.requests().isEmpty());
        QVERIFY(fixture.harness.notifier.shown.isEmpty());
        QVERIFY(fixture.events.isEmpty());
        QVERIFY(!fixture.panel->isLoading());
        QVERIFY(buttonNamed(*fixture.panel, button)->isVisible());
    }

    // Alt+1 to Alt+6 press the buttons in the order they stand, as their tooltips say.
    void eachActionHasItsKey_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("opened");
        const QString reassign = QStringLiteral("showReassignModal(tok-42, %1, %2)");
        QTest::newRow("Alt+1") << actionLabels[0] << 1 << "showFollowUpModal()";
        QTest::newRow("Alt+2") << actionLabels[1] << 2 << "showConvertedModal(tok-42)";
        QTest::newRow("Alt+3") << actionLabels[2] << 3 << "showLostModal()";
        QTest::newRow("Alt+4") << actionLabels[3] << 4 << reassign.arg(actionLabels[3], "FIELD_VISIT");
        QTest::newRow("Alt+5") << actionLabels[4] << 5 << reassign.arg(actionLabels[4], "SENIOR");
        QTest::newRow("Alt+6") << actionLabels[5] << 6 << reassign.arg(actionLabels[5], "SUPERVISOR");
    }
    void eachActionHasItsKey() {
        QFETCH(QString, button);
        QFETCH(int, digit);
        QFETCH(QString, opened);
        PanelFixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(fixture.panel.get()));
        QCOMPARE(buttonNamed(*fixture.panel, button)->toolTip(),
                 QStringLiteral("%1 (Alt+%2)").arg(button).arg(digit));
        QTest::keyClick(fixture.panel.get(), Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
        QTRY_COMPARE(fixture.dialogs.opened, QStringList{opened});
    }

    // While the call is on its way only the progress indicator shows; the buttons
    // come back when it ends, after a failure too.
    void busyWhileTheCallRuns_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::newRow("success") << ScriptedResponse::json(200, "{}");
        QTest::newRow("failure") << ScriptedResponse::json(500, "{}");
    }
    void busyWhileTheCallRuns() {
        QFETCH(ScriptedResponse, answer);
        PanelFixture fixture;
        fixture.dialogs.results.enqueue(
            DialogResult{{"reason", "x"}, {"availableDate", local(2025, 4, 1, 0, 0)}});
        fixture.harness.server.enqueue(answer.heldBack());
        fixture.press("Mark as Postponed");
        QTRY_COMPARE(fixture.harness.server.requests().size(), 1);
        QVERIFY(fixture.panel->isLoading());
        QVERIFY(showsProgress(*fixture.panel));
        QVERIFY(!showsText(*fixture.panel, "Actions"));
        for (const QString &label : actionLabels)
            QVERIFY(!buttonNamed(*fixture.panel, label)->isVisible());

        fixture.harness.server.releaseHeld();
        QTRY_VERIFY(!fixture.panel->isLoading());
        QVERIFY(!showsProgress(*fixture.panel));
        QVERIFY(showsText(*fixture.panel, "Actions"));
        for (const QString &label : actionLabels)
            QVERIFY(buttonNamed(*fixture.panel, label)->isVisible());
    }

    void refusals_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<DialogResult>("result");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("shown");
        const DialogResult postponed{{"reason", "x"}, {"availableDate", local(2025, 4, 1, 0, 0)}};
        QTest::newRow("the backend's error text")
            << "Reassign to Senior" << reassignment()
            << ScriptedResponse::json(409, R"({"error":"Exception: Lead already reassigned"})")
            << "Lead already reassigned";
        QTest::newRow("the call's fallback") << "Mark as Postponed" << postponed
                                             << ScriptedResponse::json(500, "{}") << "Failed to mark as lost";
        QTest::newRow("unreachable backend")
            << "Mark as Postponed" << postponed << ScriptedResponse::closeAfter() << "";
    }
    void refusals() {
        QFETCH(QString, button);
        QFETCH(DialogResult, result);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, shown);
        PanelFixture fixture;
        fixture.dialogs.results.enqueue(result);
        fixture.harness.server.enqueue(answer);
        fixture.press(button);
        QTRY_COMPARE(fixture.harness.notifier.shown.size(), 1);
        const Notification &notification = fixture.harness.notifier.shown.first();
        if (!shown.isEmpty())
            QCOMPARE(notification.text, shown);
        QVERIFY(!notification.text.contains("Exception: "));
        QCOMPARE(notification.background, QColor::fromRgba(theme::failure));
        QTRY_VERIFY(!fixture.panel->isLoading());
        QVERIFY(fixture.events.isEmpty());
        QVERIFY(fixture.harness.auth.isAuthenticated());
    }

    // The session ends; the window, not the panel, tells the user.
    void expiredSessionSignsOut() {
        PanelFixture fixture;
        QSignalSpy expired(&fixture.harness.auth, &AuthProvider::sessionExpired);
        fixture.dialogs.results.enqueue(DialogResult{{"remark", "Signed"}, {"loanTypeId", QVariant()}});
        fixture.harness.server.enqueue(ScriptedResponse::json(401, R"({"error":"Token expired"})"));
        fixture.harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out
        fixture.press("Mark as Converted");
        QTRY_COMPARE(expired.size(), 1);
        QTRY_VERIFY(!fixture.panel->isLoading());
        QVERIFY(!fixture.harness.auth.isAuthenticated());
        QVERIFY(fixture.harness.notifier.shown.isEmpty());
        QVERIFY(fixture.events.isEmpty());
    }

    // The panel leaves the screen while its call runs: the outcome is dropped, the
    // lead is not loaded again, and only a refused session ends.
    void outcomeAfterThePanelIsGone_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<bool>("endsTheSession");
        QTest::newRow("success") << ScriptedResponse::json(200, "{}") << false;
        QTest::newRow("failure") << ScriptedResponse::json(500, R"({"error":"late"})") << false;
        QTest::newRow("session expiry") << sessionRefusal() << true;
    }
    void outcomeAfterThePanelIsGone() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(bool, endsTheSession);
        PanelFixture fixture;
        fixture.dialogs.results.enqueue(reassignment());
        fixture.harness.server.setHandler(answeringLate(answer));
        QCoro::Task<> action = fixture.panel->handleReassignToSupervisor();
        QTRY_COMPARE(fixture.harness.server.requests().size(), 1);
        endCallAfterItsOwnerIsGone(fixture.harness.server, std::move(fixture.panel), std::move(action));
        verifyLateAnswerChangedNothing(fixture.harness, endsTheSession);
        QVERIFY(fixture.events.isEmpty());
    }

    // Six filled buttons in their order and colours for a lead of any status.
    void allSixForEveryStatus_data() {
        QTest::addColumn<QString>("status");
        for (const char *status : {"NEW", "CONTACTED", "FOLLOW_UP", "CONVERTED", "LOST", "SOMETHING_ELSE"})
            QTest::newRow(status) << QString::fromLatin1(status);
    }
    void allSixForEveryStatus() {
        QFETCH(QString, status);
        ScreenHarness harness;
        LeadActions panel(harness.context, Lead::fromJson(leadJson("L-1", status)), [] {});
        panel.resize(1000, 300);
        panel.show();
        const QList<FilledButton *> buttons = panel.findChildren<FilledButton *>();
        QStringList labels;
        QList<QRgb> colors;
        for (const FilledButton *button : buttons) {
            QVERIFY(button->isVisible());
            QVERIFY(button->isEnabled());
            QCOMPARE(button->iconSize(), QSize(18, 18));
            labels.append(button->text());
            colors.append(button->color().rgba());
        }
        QCOMPARE(labels, QStringList(std::begin(actionLabels), std::end(actionLabels)));
        QCOMPARE(colors,
                 (QList<QRgb>{0xFFFF9800, 0xFF4CAF50, 0xFFF57C00, 0xFF2196F3, 0xFF9C27B0, 0xFF3F51B5}));
        QVERIFY(showsText(panel, "Actions"));
        QVERIFY(!showsProgress(panel));
    }

    // The buttons wrap onto further lines, 8 units apart, as the width runs out.
    void buttonsWrap() {
        ScreenHarness harness;
        LeadActions panel(harness.context, Lead::fromJson(leadJson("L-1")), [] {});
        panel.resize(2000, 300);
        panel.show();
        const QList<FilledButton *> buttons = panel.findChildren<FilledButton *>();
        QTRY_COMPARE(buttons.last()->y(), buttons.first()->y());
        QCOMPARE(buttons.at(1)->x() - buttons.at(0)->geometry().right() - 1, 8);
        panel.resize(420, 600);
        QTRY_VERIFY(buttons.last()->y() > buttons.first()->y());
        for (qsizetype i = 1; i < buttons.size(); ++i) {
            const QRect before = buttons.at(i - 1)->geometry();
            const QRect here = buttons.at(i)->geometry();
            if (here.y() > before.y())
                QCOMPARE(here.y() - before.bottom() - 1, 8);
            QVERIFY(here.right() < panel.width());
        }
    }
};

QTEST_MAIN(TestLeadActions)
#include "tst_lead_actions.moc"
