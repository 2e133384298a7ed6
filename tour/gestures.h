#pragma once

// What a telecaller does with the program's window, done through its own widgets:
// typing, clicking, choosing in the dialogs and their pickers. Each gesture waits
// for what the user would wait for and throws GestureFailed when it does not come.
// Shared by the tour and the end-to-end tests; never part of the program.

#include "app/my_app.h"
#include "app/navigator.h"
#include "tour/gesture_failed.h"

#include <QString>

#include <chrono>
#include <functional>

class LeadDetailsScreen;
class ProfileScreen;
class QAbstractButton;
class QDialog;
class QWidget;
class Selector;

namespace gestures {

using namespace std::chrono_literals;

// How long a backend answer may take before a gesture gives up.
inline constexpr std::chrono::milliseconds answerTime = 20s;

// Runs the event loop until `done` holds; throws GestureFailed("expected") after `timeout`.
void waitUntil(const std::function<bool()> &done, const QString &expected,
               std::chrono::milliseconds timeout = answerTime);

// Waits until `window` shows a screen of type Screen, and returns it.
template <typename Screen> Screen *waitForScreen(MyApp &window) {
    Screen *screen = nullptr;
    waitUntil(
        [&] { return (screen = qobject_cast<Screen *>(window.navigator().currentScreen())) != nullptr; },
        QStringLiteral("the screen %1 shows").arg(QLatin1String(Screen::staticMetaObject.className())));
    return screen;
}

// Waits until the dialog called `name` shows over `over` (or over anything inside
// it), and returns it.
QDialog *waitForDialog(const QWidget &over, const QString &name);
// Types `reason` into the dialog's reason (or remark) field.
void typeReason(QDialog *dialog, const QString &reason);
// Waits until `selector` offers an entry at `index` (`what` names the entries),
// then chooses it.
void chooseEntry(Selector *selector, int index, const QString &what);

// The button inside `within` that a screen reader knows as `name`, once it shows
// and can be pressed; throws when it does not come.
QAbstractButton *button(const QWidget &within, const QString &name);
// Presses `button` as a user does, scrolling it into view first where it sits in a
// scrolling area.
void click(QAbstractButton *button);
void click(const QWidget &within, const QString &name);

// Fills in the sign-in screen and presses Return in the password field.
void signIn(MyApp &window, const QString &email, const QString &password);
// The snack bar's text now, empty when none shows.
QString notice(const MyApp &window);
// Waits until the snack bar shows `text`.
void waitForNotice(const MyApp &window, const QString &text);

// The six actions of a lead's panel, by their buttons' names.
struct LeadAction {
    QString button;
    QString dialog;
    QString successNotice;
};
const QList<LeadAction> &leadActions();
// Opens `action`'s dialog from the panel and fills it in as a telecaller would,
// leaving it open so that it can be seen; returns it.
QDialog *fillInAction(LeadDetailsScreen &details, const LeadAction &action);
// Presses Submit and waits until the panel reports success and the lead is shown again.
void submitAction(const MyApp &window, LeadDetailsScreen &details, QDialog *dialog, const LeadAction &action);

// Opens the change-password dialog and types `password` into both entries,
// leaving it open; returns it.
QDialog *fillInNewPassword(ProfileScreen &profile, const QString &password);
// Presses Change and waits until the change has been answered.
void submitNewPassword(ProfileScreen &profile, QDialog *dialog);

// Asks a screen's logout control to sign out and waits for the confirmation; returns it.
QDialog *askToLogOut(QWidget &screen, const QString &control);
// Confirms, then waits for the sign-in screen.
void confirmLogOut(MyApp &window, QDialog *confirmation);

} // namespace gestures
