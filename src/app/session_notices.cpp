#include "app/session_notices.h"

#include "providers/auth_provider.h"
#include "style/theme.h"
#include "widgets/notifications.h"

namespace {

Notification warning(const QString &text) {
    return {text, QColor::fromRgba(theme::caution), 6000, true};
}

} // namespace

void announceSessionNotices(AuthProvider &auth, Notifier &notifier, QObject *context) {
    QObject::connect(&auth, &AuthProvider::sessionExpired, context,
                     [&notifier] { notifier.notify(failureNotification(SessionExpiredError())); });
    QObject::connect(&auth, &AuthProvider::sessionNotRemembered, context, [&notifier](const QString &reason) {
        notifier.notify(warning(
            QStringLiteral("You are signed in, but this session will not be remembered after a restart. %1")
                .arg(reason)));
    });
    QObject::connect(&auth, &AuthProvider::tokenNotRemoved, context, [&notifier](const QString &reason) {
        notifier.notify(
            warning(QStringLiteral("You are signed out, but the saved sign-in could not be removed "
                                   "from the system keyring yet; the next start removes it. %1")
                        .arg(reason)));
    });
}
