#include "widgets/logout_confirmation.h"

#include "providers/auth_provider.h"
#include "style/theme.h"
#include "widgets/alert_dialog.h"
#include "widgets/filled_button.h"
#include "widgets/modal.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

class LogoutConfirmation : public AlertDialog {
    Q_OBJECT
public:
    LogoutConfirmation(QWidget *screen, AuthProvider &auth)
        : AlertDialog(QStringLiteral("Logout"), screen), m_auth(auth),
          m_cancel(new QPushButton(QStringLiteral("Cancel"))),
          m_logout(new FilledButton(QStringLiteral("Logout"))) {
        setObjectName(QStringLiteral("logoutConfirmation"));
        auto *question = new QLabel(QStringLiteral("Are you sure you want to logout?"));
        question->setWordWrap(true);
        addContent(question);
        m_logout->setColor(QColor::fromRgba(theme::failure));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_logout, &QPushButton::clicked, this, [this] { signOut(); });
        addAction(m_cancel);
        addAction(m_logout);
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
        m_logout->setBusy(true);
        m_cancel->setEnabled(false);
        QPointer self(this);
        co_await m_auth.logout();
        // The guard has replaced the screen meanwhile, and this dialog goes with it.
        if (self)
            accept();
    }

    AuthProvider &m_auth;
    QPushButton *m_cancel;
    FilledButton *m_logout;
    bool m_signingOut = false;
};

} // namespace

QCoro::Task<> logoutAfterConfirmation(QWidget *screen, AuthProvider &auth) {
    QPointer<QDialog> dialog(new LogoutConfirmation(screen, auth));
    co_await showModal(dialog);
    // We are inside the dialog's own "finished" signal here.
    if (dialog)
        dialog->deleteLater();
}

#include "logout_confirmation.moc"
