#include "app/program_start.h"

#include "app/app_context.h"
#include "app/my_app.h"
#include "app/session_notices.h"
#include "providers/auth_provider.h"
#include "style/theme.h"
#include "widgets/notifier.h"

#include <optional>

namespace {

Notification keyringUnreachable(const QString &reason) {
    return {QStringLiteral("The system keyring could not be reached, so you are signed out for now; your "
                           "saved sign-in is kept for the next start. %1")
                .arg(reason),
            QColor::fromRgba(theme::caution), 8000, true};
}

} // namespace

QCoro::Task<> startProgram(MyApp &window, AppContext &context) {
    announceSessionNotices(context.auth, context.notifier, &window);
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
