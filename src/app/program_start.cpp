#include "app/program_start.h"

#include "app/my_app.h"
#include "context/app_context.h"
#include "providers/auth_provider.h"
#include "style/theme.h"
#include "widgets/notifications.h"

#include <QCoreApplication>

#include <optional>

namespace {

Notification warning(const QString &text, int durationMs) {
    return {text, QColor::fromRgba(theme::caution), durationMs, true};
}

// Neither the keyring nor the session file let go of the session: what the next
// start will do, as far as the program can tell.
QString notClearedText(bool nextStartMaySignIn) {
    if (nextStartMaySignIn)
        return QCoreApplication::translate(
            "ProgramStart", "You are signed out, but neither the saved sign-in in the system keyring nor the "
                            "session file could be removed, so the next start may sign you in again. %1");
    return QCoreApplication::translate(
        "ProgramStart",
        "You are signed out, but neither the saved sign-in in the system keyring nor the session "
        "file could be removed. Until the computer restarts, the next start will not sign you "
        "in; after that it may, so sign in and out again once the disk and the keyring work. %1");
}

// The expired session on red, the others on orange, for as long as the window lives.
void announceSessionNotices(AuthProvider &auth, Notifier &notifier, MyApp &window) {
    QObject::connect(&auth, &AuthProvider::sessionExpired, &window,
                     [&notifier] { notifier.notify(noticeFor(SessionExpiredError())); });
    QObject::connect(&auth, &AuthProvider::sessionNotRemembered, &window, [&notifier](const QString &reason) {
        notifier.notify(
            warning(QCoreApplication::translate(
                        "ProgramStart",
                        "You are signed in, but this session will not be remembered after a restart. %1")
                        .arg(reason),
                    6000));
    });
    QObject::connect(&auth, &AuthProvider::tokenNotRemoved, &window, [&notifier](const QString &reason) {
        notifier.notify(warning(
            QCoreApplication::translate("ProgramStart",
                                        "You are signed out, but the saved sign-in could not be removed "
                                        "from the system keyring yet; the next start removes it. %1")
                .arg(reason),
            6000));
    });
    QObject::connect(
        &auth, &AuthProvider::sessionFileNotCleared, &window, [&notifier](const QString &reason) {
            notifier.notify(warning(
                QCoreApplication::translate(
                    "ProgramStart", "You are signed out and the saved sign-in was removed from the system "
                                    "keyring, but the session file could not be emptied; the next start "
                                    "signs you out all the same. %1")
                    .arg(reason),
                8000));
        });
    QObject::connect(&auth, &AuthProvider::sessionNotCleared, &window,
                     [&notifier](const QString &reason, bool nextStartMaySignIn) {
                         notifier.notify(warning(notClearedText(nextStartMaySignIn).arg(reason), 10000));
                     });
}

Notification keyringUnreachable(const QString &reason) {
    return warning(
        QCoreApplication::translate("ProgramStart",
                                    "The system keyring could not be reached, so you are signed out for now; "
                                    "your saved sign-in is kept for the next start. %1")
            .arg(reason),
        8000);
}

} // namespace

QCoro::Task<> startProgram(MyApp &window, AppContext &context) {
    announceSessionNotices(context.auth, context.notifier, window);
    window.show();
    std::optional<QString> keyringProblem;
    try {
        co_await context.auth.init();
    } catch (const StorageError &error) {
        keyringProblem = error.text();
    } catch (const JsonDecodeError &) {
        // init has cleared the unreadable session: the run starts signed out.
    } catch (const JsonTypeError &) {
        // The same for a record of the wrong shape.
    }
    window.router(context);
    if (keyringProblem)
        context.notifier.notify(keyringUnreachable(*keyringProblem));
}
