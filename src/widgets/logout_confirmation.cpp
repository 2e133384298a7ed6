#include "widgets/logout_confirmation.h"

#include "app/theme.h"
#include "providers/auth_provider.h"
#include "widgets/alert_dialog.h"
#include "widgets/filled_button.h"
#include "widgets/modal.h"
#include "widgets/notifications.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// Result codes of the dialog; a dismissed dialog is rejected, which is neither.
constexpr int confirmed = QDialog::Accepted;
constexpr int cancelled = QDialog::Accepted + 1;
} // namespace

QCoro::Task<std::optional<bool>> confirmLogout(QWidget *screen) {
    auto *dialog = new AlertDialog(QStringLiteral("Logout"), screen);
    dialog->setObjectName(QStringLiteral("logoutConfirmation"));

    auto *question = new QLabel(QStringLiteral("Are you sure you want to logout?"));
    question->setWordWrap(true);
    dialog->addContent(question);

    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    auto *logout = new FilledButton(QStringLiteral("Logout"));
    logout->setColor(QColor::fromRgba(theme::failure));
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(cancelled); });
    QObject::connect(logout, &QPushButton::clicked, dialog, [dialog] { dialog->done(confirmed); });
    dialog->addAction(cancel);
    dialog->addAction(logout);

    QPointer<AlertDialog> guard(dialog);
    const std::optional<int> result = co_await showModal(dialog);
    // We are inside the dialog's own "finished" signal here.
    if (guard)
        guard->deleteLater();
    if (result == confirmed)
        co_return true;
    if (result == cancelled)
        co_return false;
    co_return std::nullopt;
}

QCoro::Task<> logoutAfterConfirmation(QWidget *screen, AuthProvider &auth, Notifier &notifier) {
    QPointer<QWidget> shown(screen);
    const std::optional<bool> confirmed = co_await confirmLogout(screen);
    if (!shown || confirmed != true)
        co_return;
    try {
        co_await auth.logout();
    } catch (const Error &error) {
        if (shown)
            notifier.notify(failureNotification(error));
    }
}
