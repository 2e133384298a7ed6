#include "screens/logout_confirmation.h"

#include "style/theme.h"
#include "widgets/alert_dialog.h"
#include "widgets/filled_button.h"
#include "widgets/modal.h"
#include "widgets/text_button.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

class LogoutConfirmation : public AlertDialog {
    Q_OBJECT
public:
    LogoutConfirmation(QWidget *screen, std::function<QCoro::Task<>()> logout)
        : AlertDialog(tr("Logout"), screen), m_logout(std::move(logout)),
          m_cancel(new TextButton(tr("Cancel"))), m_logoutButton(new FilledButton(tr("Logout"))) {
        setObjectName(QStringLiteral("logoutConfirmation"));
        auto *question = new QLabel(tr("Are you sure you want to logout?"));
        question->setWordWrap(true);
        addContent(question);
        m_logoutButton->setColor(QColor::fromRgba(theme::failure));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_logoutButton, &QPushButton::clicked, this, [this] { signOut(); });
        addAction(m_cancel);
        addAction(m_logoutButton);
    }

    // Escape and the window's close button end up here too.
    void reject() override {
        if (!m_signingOut)
            AlertDialog::reject();
    }

private:
    QCoro::Task<> signOut() {
        if (m_signingOut)
            co_return;
        m_signingOut = true;
        m_logoutButton->setBusy(true);
        m_cancel->setEnabled(false);
        QPointer self(this);
        co_await m_logout();
        // The guard has replaced the screen meanwhile, and this dialog goes with it.
        if (self)
            accept();
    }

    std::function<QCoro::Task<>()> m_logout;
    TextButton *m_cancel;
    FilledButton *m_logoutButton;
    bool m_signingOut = false;
};

} // namespace

QCoro::Task<> logoutAfterConfirmation(QWidget *screen, std::function<QCoro::Task<>()> logout) {
    QPointer<QDialog> dialog(new LogoutConfirmation(screen, std::move(logout)));
    co_await showModal(dialog);
    // We are inside the dialog's own "finished" signal here.
    if (dialog)
        dialog->deleteLater();
}

#include "logout_confirmation.moc"
