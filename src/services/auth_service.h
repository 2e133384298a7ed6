#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QJsonObject>
#include <QString>

class Backend;

// The two calls that open and close a session on the backend. Holds no state
// beyond the backend it talks through, which must outlive its calls.
class AuthService {
    Q_DECLARE_TR_FUNCTIONS(AuthService)

public:
    explicit AuthService(Backend &backend) : m_backend(backend) {}

    // The sign-in answer as the backend gave it; the caller reads "accessToken"
    // and "user" from it. A refusal fails with the backend's "error" text or
    // "Login failed".
    QCoro::Task<QJsonObject> login(QString email, QString password);

    // Any answer counts as done; only a backend that cannot be reached fails.
    // Either way the backend's kept connections are closed after.
    QCoro::Task<> logout(QStringView accessToken);

private:
    Backend &m_backend;
};
