#include "app/program_start.h"

#include "app/app_context.h"
#include "app/my_app.h"
#include "providers/auth_provider.h"
#include "style/theme.h"
#include "widgets/notifications.h"

#include <QCoreApplication>

#include <optional>

namespace {

Notification warning(const QString &text, int durationMs) {
    return {text, QColor::fromRgba(theme::caution), durationMs, true};
}

// The expired session on red, the others on orange, for as long as the window lives.
void announceSessionNotices(AuthProvider &auth, Notifier &notifier, MyApp &window) {
    QObject::connect(&auth, &AuthProvider::sessionExpired, &window,
                     [&notifier] { notifier.notify(failureNotification(SessionExpiredError())); });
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
