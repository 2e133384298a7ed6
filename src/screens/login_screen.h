#pragma once

#include <QCoroTask>
#include <QWidget>

struct AppContext;
class FilledButton;
class QAction;
class TextField;

// The sign-in screen at "/login": e-mail address and password, checked for form
// and handed to the session. It never navigates: a successful sign-in makes the
// route guard replace it with the home screen.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(AppContext &context, QWidget *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool obscurePassword() const { return m_obscurePassword; }
    TextField *emailField() const { return m_email; }
    TextField *passwordField() const { return m_password; }

    // Validates both fields and, when both pass, signs in; a failure is shown as a
    // red notification and the screen stays. Completes when the sign-in has ended.
    QCoro::Task<> handleLogin();
    void togglePasswordVisibility();

    // The message under the e-mail field for `email` as typed, or empty when valid.
    static QString emailProblem(const QString &email);
    // The message under the password field for `password`, or empty when valid.
    static QString passwordProblem(const QString &password);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildCard();
    bool validate();
    void setLoading(bool loading);
    void showPasswordVisibility();
    void submitFromPassword();

    AppContext &m_context;
    bool m_isLoading = false;
    bool m_obscurePassword = true;
    TextField *m_email;
    TextField *m_password;
    QAction *m_visibilityToggle;
    FilledButton *m_loginButton;
};
