#include "tour/gestures.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "screens/profile_screen.h"
#include "widgets/alert_dialog.h"
#include "widgets/selector.h"
#include "widgets/selector_row.h"
#include "widgets/snack_bar.h"
#include "widgets/text_area.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimeEdit>

namespace gestures {

namespace {

// The name assistive technology gives `widget`: its accessible name where one is
// set, else what the widget shows.
QString accessibleName(QWidget *widget) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The dialog called `name` shown over `over` (or over anything inside it), or null.
QDialog *shownDialog(const QWidget &over, const QString &name) {
    for (QDialog *dialog : over.findChildren<QDialog *>(name))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

void pressPickerButton(QDialog *picker, const QString &text) {
    for (QPushButton *button : picker->findChildren<QPushButton *>())
        if (button->text() == text) {
            button->click();
            return;
        }
    throw GestureFailed(QStringLiteral("the picker has no \"%1\" button").arg(text));
}

// Opens the dialog's date row and takes what the pickers offer first: the date,
// then, where the dialog asks for one, the time of day.
void takeOfferedDate(QDialog *dialog, bool withTimeOfDay) {
    auto *row = dialog->findChild<SelectorRow *>();
    const QString prompt = row->rowText();
    QTest::mouseClick(row, Qt::LeftButton);
    pressPickerButton(waitForDialog(*dialog, QStringLiteral("datePicker")), QStringLiteral("OK"));
    if (withTimeOfDay)
        pressPickerButton(waitForDialog(*dialog, QStringLiteral("timePicker")), QStringLiteral("OK"));
    waitUntil(
        [&] {
            return !shownDialog(*dialog, QStringLiteral("datePicker")) &&
                   !shownDialog(*dialog, QStringLiteral("timePicker")) && row->rowText() != prompt;
        },
        QStringLiteral("the chosen date shows in the dialog"), 5s);
}

} // namespace

void waitUntil(const std::function<bool()> &done, const QString &expected,
               std::chrono::milliseconds timeout) {
    if (!QTest::qWaitFor(done, int(timeout.count())))
        throw GestureFailed(
            QStringLiteral("%1: not within %2 s").arg(expected).arg(timeout.count() / 1000.0));
}

QDialog *waitForDialog(const QWidget &over, const QString &name) {
    QDialog *dialog = nullptr;
    waitUntil([&] { return (dialog = shownDialog(over, name)) != nullptr; },
              QStringLiteral("the dialog \"%1\" opens").arg(name));
    return dialog;
}

void typeReason(QDialog *dialog, const QString &reason) {
    QPlainTextEdit *edit = dialog->findChild<TextArea *>()->textEdit();
    edit->setFocus();
    edit->setPlainText(reason);
}

void chooseEntry(Selector *selector, int index, const QString &what) {
    waitUntil([&] { return selector->isEnabled() && selector->count() > index; },
              QStringLiteral("the dialog offers %1").arg(what));
    Q_EMIT selector->activated(index);
}

QAbstractButton *button(const QWidget &within, const QString &name) {
    QAbstractButton *found = nullptr;
    const auto shown = [&] {
        for (QAbstractButton *candidate : within.findChildren<QAbstractButton *>())
            if (candidate->isVisible() && candidate->isEnabled() && accessibleName(candidate) == name)
                return (found = candidate) != nullptr;
        return false;
    };
    waitUntil(shown, QStringLiteral("the \"%1\" button shows").arg(name));
    return found;
}

void click(QAbstractButton *button) {
    for (QWidget *parent = button->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *scrollArea = qobject_cast<QScrollArea *>(parent))
            scrollArea->ensureWidgetVisible(button);
    // By the keyboard: the pull-to-refresh scroller holds a mouse press back and hands
    // it later to whatever is under the pointer then, which may be a notification.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

void click(const QWidget &within, const QString &name) {
    click(button(within, name));
}

void signIn(MyApp &window, const QString &email, const QString &password) {
    auto *login = qobject_cast<LoginScreen *>(window.navigator().currentScreen());
    if (!login)
        throw GestureFailed(QStringLiteral("the sign-in screen is not shown"));
    login->emailField()->lineEdit()->setText(email);
    login->passwordField()->lineEdit()->setText(password);
    QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
}

QString notice(const MyApp &window) {
    const SnackBar *bar = window.findChild<SnackBar *>();
    return bar && bar->isVisible() ? bar->text() : QString();
}

void waitForNotice(const MyApp &window, const QString &text) {
    if (!QTest::qWaitFor([&] { return notice(window) == text; }, int(answerTime.count())))
        throw GestureFailed(
            QStringLiteral("the notice \"%1\" did not show (shown: \"%2\")").arg(text, notice(window)));
}

const QList<LeadAction> &leadActions() {
    static const QList<LeadAction> actions{
        {QStringLiteral("Add to Follow-up"), QStringLiteral("followUpDialog"),
         QStringLiteral("Lead added to follow-up successfully")},
        {QStringLiteral("Mark as Converted"), QStringLiteral("conversionDialog"),
         QStringLiteral("Lead marked as converted successfully")},
        {QStringLiteral("Mark as Postponed"), QStringLiteral("postponeDialog"),
         QStringLiteral("Lead marked as postponed successfully")},
        {QStringLiteral("Reassign for Field Visit"), QStringLiteral("reassignDialog"),
         QStringLiteral("Lead reassigned for field visit successfully")},
        {QStringLiteral("Reassign to Senior"), QStringLiteral("reassignDialog"),
         QStringLiteral("Lead reassigned to senior successfully")},
        {QStringLiteral("Reassign to Supervisor"), QStringLiteral("reassignDialog"),
         QStringLiteral("Lead reassigned to supervisor successfully")},
    };
    return actions;
}

QDialog *fillInAction(LeadDetailsScreen &details, const LeadAction &action) {
    waitUntil([&] { return details.actionPanel() && !details.isLoading(); },
              QStringLiteral("the lead shows with its actions"));
    click(*details.actionPanel(), action.button);
    QDialog *dialog = waitForDialog(details, action.dialog);
    if (action.dialog == u"followUpDialog") {
        typeReason(dialog, QStringLiteral("Asked to call back after salary day"));
        takeOfferedDate(dialog, true);
    } else if (action.dialog == u"postponeDialog") {
        typeReason(dialog, QStringLiteral("Client is travelling"));
        takeOfferedDate(dialog, false);
    } else if (action.dialog == u"conversionDialog") {
        // The first entry is "Not Sure"; the loan types follow it.
        chooseEntry(dialog->findChild<Selector *>(), 1, QStringLiteral("the loan types"));
        typeReason(dialog, QStringLiteral("Documents collected, file signed"));
    } else {
        const QList<Selector *> selectors = dialog->findChildren<Selector *>();
        chooseEntry(selectors.at(0), 0, QStringLiteral("the work locations"));
        chooseEntry(selectors.at(1), 0, QStringLiteral("the users of the location"));
        typeReason(dialog, QStringLiteral("Needs a visit to verify the address"));
        takeOfferedDate(dialog, true);
    }
    return dialog;
}

void submitAction(const MyApp &window, LeadDetailsScreen &details, QDialog *dialog,
                  const LeadAction &action) {
    click(*dialog, QStringLiteral("Submit"));
    waitForNotice(window, action.successNotice);
    waitUntil(
        [&] { return !details.isLoading() && details.actionPanel() && !details.actionPanel()->isLoading(); },
        QStringLiteral("the lead shows again after \"%1\"").arg(action.button));
}

QDialog *fillInNewPassword(ProfileScreen &profile, const QString &password) {
    click(profile, QStringLiteral("Change Password"));
    QDialog *dialog = waitForDialog(profile, QStringLiteral("changePasswordDialog"));
    profile.newPasswordField()->lineEdit()->setText(password);
    profile.confirmPasswordField()->lineEdit()->setText(password);
    return dialog;
}

void submitNewPassword(ProfileScreen &profile, QDialog *dialog) {
    click(*dialog, QStringLiteral("Change"));
    waitUntil([&] { return !profile.isChangingPassword() && !dialog->isVisible(); },
              QStringLiteral("the new password is taken"));
}

QDialog *askToLogOut(QWidget &screen, const QString &control) {
    click(screen, control);
    return waitForDialog(screen, QStringLiteral("logoutConfirmation"));
}

void confirmLogOut(MyApp &window, QDialog *confirmation) {
    click(*confirmation, QStringLiteral("Logout"));
    waitUntil([&] { return qobject_cast<LoginScreen *>(window.navigator().currentScreen()) != nullptr; },
              QStringLiteral("the sign-in screen shows after signing out"));
}

} // namespace gestures
