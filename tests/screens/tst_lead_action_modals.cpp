// The four lead-action dialogs as the telecaller meets them: real widgets, the real
// pickers, the test backend for the reference queries, and a pinned clock.
#include "leads/lead_action_modals.h"
#include "style/theme.h"
#include "support/await_task.h"
#include "support/date_time_fixtures.h"
#include "support/dialog_results.h"
#include "support/picker_answers.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"
#include "widgets/filled_button.h"
#include "widgets/labelled_field.h"
#include "widgets/selector.h"
#include "widgets/selector_row.h"
#include "widgets/text_area.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// 7 March 2025, 16:45 local time.
QDateTime pinnedNow() {
    return local(2025, 3, 7, 16, 45);
}

// A window to open the dialogs over, with the dialogs as the program makes them.
struct DialogFixture {
    DialogFixture() {
        harness.signIn();
        host->resize(1000, 800);
        host->show();
    }

    QDialog *dialog(const QString &name) const {
        QDialog *found = host->findChild<QDialog *>(name);
        if (!found || !found->isVisible())
            qFatal("dialog %s is not open", qPrintable(name));
        return found;
    }

    ScreenHarness harness;
    LeadActionModals modals{harness.services.leadActions, harness.services.loanTypes, harness.notifier,
                            pinnedNow};
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
};

FilledButton *submitButton(const QDialog *dialog) {
    return qobject_cast<FilledButton *>(buttonNamed(*dialog, QStringLiteral("Submit")));
}

QStringList fieldLabels(const QDialog *dialog) {
    QStringList labels;
    for (const LabelledField *field : dialog->findChildren<LabelledField *>())
        labels.append(field->label() + " | " + field->editor()->property("placeholderText").toString());
    return labels;
}

QStringList entriesOf(const Selector *selector) {
    QStringList entries;
    for (int i = 0; i < selector->count(); ++i)
        entries.append(selector->itemText(i));
    return entries;
}

// A dialog's first opening: nothing entered yet.
std::shared_ptr<ActionDraft> noDraft() {
    return std::make_shared<ActionDraft>();
}

// What a dialog handed back once it closed, described.
template <typename Input> QCoro::Task<QString> described(QCoro::Task<std::optional<Input>> closing) {
    co_return describe(co_await std::move(closing));
}

// Types `text` into the reason (or remark) field.
void typeInto(QDialog *dialog, const QString &text) {
    QPlainTextEdit *edit = dialog->findChild<TextArea *>()->textEdit();
    edit->setFocus();
    edit->setPlainText(text);
}

} // namespace

class TestLeadActionModals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looks_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QRgb>("submitColor");
        QTest::newRow("follow-up") << "followUpDialog"
                                   << "Add to Follow-up"
                                   << QStringList{"Reason for Follow-up * | Enter follow-up reason"}
                                   << "Select Follow-up Date & Time *" << QRgb(0xFFFF9800);
        QTest::newRow("postpone")
            << "postponeDialog"
            << "Mark as Postponed"
            << QStringList{"Reason for Postponing * | e.g., Client busy, Need more time"}
            << "Next Available Date *" << QRgb(0xFFF57C00);
        QTest::newRow("conversion") << "conversionDialog"
                                    << "Mark as Converted"
                                    << QStringList{"Loan Type * | ",
                                                   "Conversion Remark * | Enter conversion details"}
                                    << "" << QRgb(0xFF4CAF50);
        QTest::newRow("field visit") << "reassignDialog"
                                     << "Reassign for Field Visit"
                                     << QStringList{"Work Location * | ", "Assign to * | ",
                                                    "Reason * | Enter reassignment reason"}
                                     << "Visit Date & Time *" << QRgb(0xFF2196F3);
        QTest::newRow("supervisor") << "reassignDialog"
                                    << "Reassign to Supervisor"
                                    << QStringList{"Work Location * | ", "Select User * | ",
                                                   "Reason * | Enter reassignment reason"}
                                    << "Assignment Date & Time *" << QRgb(0xFF2196F3);
    }
    void looks() {
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QStringList, fields);
        QFETCH(QString, row);
        QFETCH(QRgb, submitColor);
        DialogFixture fixture;
        fixture.harness.server.enqueue(ScriptedResponse::json(200, R"({"items":[]})"));
        fixture.harness.server.enqueue(
            ScriptedResponse::json(200, R"({"locations":[{"id":"WL-1","name":"Pune"}]})"));
        QCoro::Task<QString> task =
            dialog == u"followUpDialog"
                ? described(fixture.modals.showFollowUpModal(fixture.host.get(), noDraft()))
            : dialog == u"postponeDialog"
                ? described(fixture.modals.showLostModal(fixture.host.get(), noDraft()))
            : dialog == u"conversionDialog"
                ? described(fixture.modals.showConvertedModal(fixture.host.get(), "tok-42", noDraft()))
                : described(fixture.modals.showReassignModal(
                      fixture.host.get(), "tok-42", title,
                      title.contains("Field") ? ReassignmentKind::FieldVisit : ReassignmentKind::Supervisor,
                      noDraft()));
        QDialog *shown = fixture.dialog(dialog);
        QTRY_VERIFY(!showsProgress(*shown));
        QCOMPARE(shown->windowTitle(), title);
        QVERIFY(showsText(*shown, title));
        QVERIFY(shown->isModal());
        QCOMPARE(fieldLabels(shown), fields);
        if (!row.isEmpty()) {
            QCOMPARE(shown->findChild<SelectorRow *>()->rowText(), row);
            // An "&" is a character here, not a keyboard shortcut.
            QCOMPARE(accessibleNameOf(shown->findChild<SelectorRow *>()), row);
        }
        QCOMPARE(shown->findChild<QScrollArea *>()->widget()->width(), 560);
        QCOMPARE(submitButton(shown)->color().rgba(), submitColor);
        QVERIFY(buttonNamed(*shown, "Cancel"));
        QTest::keyClick(shown, Qt::Key_Escape);
        QCOMPARE(awaitTask(std::move(task)), "no result");
    }

    // The follow-up from start to end as a telecaller goes through it: the date
    // picker on tomorrow within a year, the time picker at 10:00, then Submit.
    void followUpThroughThePickers() {
        DialogFixture fixture;
        auto task = fixture.modals.showFollowUpModal(fixture.host.get(), noDraft());
        QDialog *dialog = fixture.dialog("followUpDialog");
        typeInto(dialog, "  Call back after\nthe festival  ");

        QTest::mouseClick(dialog->findChild<SelectorRow *>(), Qt::LeftButton);
        QDialog *datePicker = openPicker(dialog, "datePicker");
        QVERIFY(datePicker);
        auto *calendar = datePicker->findChild<QCalendarWidget *>();
        QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 8));
        QCOMPARE(calendar->minimumDate(), QDate(2025, 3, 7));
        QCOMPARE(calendar->maximumDate(), QDate(2026, 3, 7));
        QVERIFY(acceptOpenDatePicker(dialog, QDate(2025, 3, 9)));
        QTRY_VERIFY(openPicker(dialog, "timePicker"));
        QCOMPARE(openPicker(dialog, "timePicker")->findChild<QTimeEdit *>()->time(), QTime(10, 0));
        QVERIFY(acceptOpenTimePicker(dialog, QTime(0, 30)));
        QTRY_COMPARE(dialog->findChild<SelectorRow *>()->rowText(), "Follow-up: Mar 09, 2025 12:30 AM");

        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        const std::optional<FollowUpInput> input = awaitTask(std::move(task));
        QCOMPARE(input, FollowUpInput({"Call back after\nthe festival", local(2025, 3, 9, 0, 30)}));
        QVERIFY(isLocal(input->followUpDate));
        QVERIFY(fixture.harness.notifier.shown.isEmpty());
    }

    // Dismissing the picker leaves the row as it was; Submit without a date keeps the
    // dialog open with the message under the field and the notice.
    void postponeRefusesUntilComplete() {
        DialogFixture fixture;
        auto task = fixture.modals.showLostModal(fixture.host.get(), noDraft());
        QDialog *dialog = fixture.dialog("postponeDialog");
        auto *row = dialog->findChild<SelectorRow *>();
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(openPicker(dialog, "datePicker"));
        QCOMPARE(openPicker(dialog, "datePicker")->findChild<QCalendarWidget *>()->selectedDate(),
                 QDate(2025, 4, 6));
        QVERIFY(dismissOpenPicker(dialog));
        QTRY_VERIFY(!openPicker(dialog, "datePicker"));
        QCOMPARE(row->rowText(), "Next Available Date *");

        typeInto(dialog, "   ");
        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<TextArea *>()->errorText(), "Reason is required");
        QCOMPARE(fixture.harness.notifier.shown.size(), 1);
        QCOMPARE(fixture.harness.notifier.shown.first().text, "Please select available date");
        QCOMPARE(fixture.harness.notifier.shown.first().background, std::nullopt);

        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(acceptOpenDatePicker(dialog, QDate(2025, 3, 7)));
        QTRY_COMPARE(row->rowText(), "Available: Mar 07, 2025");
        typeInto(dialog, "Client travelling");
        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        const std::optional<PostponeInput> input = awaitTask(std::move(task));
        QCOMPARE(input, PostponeInput({"Client travelling", local(2025, 3, 7, 0, 0)}));
        QVERIFY(isLocal(input->availableDate));
    }

    void closingGivesNoResult_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("the window's close button") << "close";
        QTest::newRow("the screen under it goes away") << "host gone";
    }
    void closingGivesNoResult() {
        QFETCH(QString, how);
        DialogFixture fixture;
        fixture.harness.server.enqueue(ScriptedResponse::json(200, R"({"items":[]})"));
        auto task = fixture.modals.showConvertedModal(fixture.host.get(), "tok-42", noDraft());
        QDialog *dialog = fixture.dialog("conversionDialog");
        typeInto(dialog, "Signed today");
        if (how == u"Cancel")
            QTest::mouseClick(buttonNamed(*dialog, "Cancel"), Qt::LeftButton);
        else if (how == u"Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == u"close")
            dialog->close();
        else
            fixture.host.reset();
        QCOMPARE(awaitTask(std::move(task)), std::nullopt);
    }

    // Entries show names as they are, "&" included, and the result carries ids.
    // Typing part of a name finds the entry.
    void reassignByTyping() {
        DialogFixture fixture;
        fixture.harness.server.enqueue(ScriptedResponse::json(
            200, R"({"locations":[{"id":"WL-1","name":"Pune & Camp"},{"id":"WL-2","name":"Nashik Road"}]})"));
        fixture.harness.server.enqueue(
            ScriptedResponse::json(200, R"({"users":[{"id":"U-1","name":"Asha Rao","role":"SENIOR"},)"
                                        R"({"id":"U-2","name":"Vikram & Sons","role":"FIELD_AGENT"}]})"));
        auto task = fixture.modals.showReassignModal(fixture.host.get(), "tok-42", "Reassign for Field Visit",
                                                     ReassignmentKind::FieldVisit, noDraft());
        QDialog *dialog = fixture.dialog("reassignDialog");
        QTRY_VERIFY(!showsProgress(*dialog));
        const QList<Selector *> selectors = dialog->findChildren<Selector *>();
        QCOMPARE(entriesOf(selectors.at(0)), (QStringList{"Pune & Camp", "Nashik Road"}));
        QVERIFY(!selectors.at(1)->isEnabled());

        selectors.at(0)->lineEdit()->setFocus();
        QTest::keyClicks(selectors.at(0)->lineEdit(), "road");
        QAbstractItemView *offered = selectors.at(0)->completer()->popup();
        QTRY_VERIFY(offered->isVisible());
        QCOMPARE(offered->model()->rowCount(), 1);
        QTest::keyClick(offered, Qt::Key_Down);
        QTest::keyClick(offered, Qt::Key_Return);
        QTRY_COMPARE(entriesOf(selectors.at(1)),
                     (QStringList{"Asha Rao (SENIOR)", "Vikram & Sons (FIELD_AGENT)"}));
        QCOMPARE(selectors.at(0)->currentText(), "Nashik Road");
        QCOMPARE(
            fixture.harness.server.requests().last().target,
            QByteArray("/api/mobile/leads/users-by-location?workLocationId=WL-2&roles=FIELD_AGENT%2CSENIOR"));

        Q_EMIT selectors.at(1)->activated(1);
        typeInto(dialog, "Shop visit");
        QTest::mouseClick(dialog->findChild<SelectorRow *>(), Qt::LeftButton);
        QVERIFY(acceptOpenDatePicker(dialog, QDate(2025, 3, 10)));
        QTRY_VERIFY(openPicker(dialog, "timePicker"));
        QVERIFY(acceptOpenTimePicker(dialog, QTime(14, 30)));
        QTRY_COMPARE(dialog->findChild<SelectorRow *>()->rowText(), "Mar 10, 2025 02:30 PM");
        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        const std::optional<ReassignInput> input = awaitTask(std::move(task));
        QCOMPARE(input, ReassignInput({"WL-2", "U-2", "Shop visit", local(2025, 3, 10, 14, 30)}));
        QVERIFY(isLocal(input->date));
    }

    void reassignErrorState() {
        DialogFixture fixture;
        fixture.harness.server.enqueue(ScriptedResponse::json(200, R"({"locations":[]})"));
        auto task = fixture.modals.showReassignModal(fixture.host.get(), "tok-42", "Reassign to Senior",
                                                     ReassignmentKind::Senior, noDraft());
        QDialog *dialog = fixture.dialog("reassignDialog");
        QTRY_VERIFY(showsText(*dialog, "No active work locations found"));
        QVERIFY(dialog->findChildren<Selector *>().first()->isHidden() ||
                !dialog->findChildren<Selector *>().first()->isVisible());
        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(fixture.harness.notifier.shown.last().text, "Please select assignment date & time");
        QCOMPARE(fixture.harness.notifier.shown.last().background, QColor::fromRgba(theme::failure));
        QTest::mouseClick(buttonNamed(*dialog, "Cancel"), Qt::LeftButton);
        QCOMPARE(awaitTask(std::move(task)), std::nullopt);
    }

    // "Not Sure" is there before the loan types arrive; a loan type gives its id.
    void conversionOffersNotSureFirst() {
        DialogFixture fixture;
        fixture.harness.server.enqueue(
            ScriptedResponse::json(200, R"({"items":[{"id":"LT-1","name":"Gold & Jewel Loan"}]})")
                .heldBack());
        auto task = fixture.modals.showConvertedModal(fixture.host.get(), "tok-42", noDraft());
        QDialog *dialog = fixture.dialog("conversionDialog");
        auto *selector = dialog->findChild<Selector *>();
        QCOMPARE(entriesOf(selector), QStringList{"Not Sure"});
        QCOMPARE(selector->lineEdit()->placeholderText(), "Select loan type");
        QTRY_COMPARE(fixture.harness.server.requests().size(), 1);
        fixture.harness.server.releaseHeld();
        QTRY_COMPARE(entriesOf(selector), (QStringList{"Not Sure", "Gold & Jewel Loan"}));

        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        QCOMPARE(dialog->findChildren<LabelledField *>().first()->errorText(), "Loan type is required");
        Q_EMIT selector->activated(1);
        typeInto(dialog, "Signed");
        QTest::mouseClick(submitButton(dialog), Qt::LeftButton);
        QCOMPARE(awaitTask(std::move(task)), ConversionInput({"Signed", "LT-1"}));
    }
};

QTEST_MAIN(TestLeadActionModals)
#include "tst_lead_action_modals.moc"
