#pragma once

#include "models/user_model.h"
#include "services/auth_service.h"
#include "services/storage_service.h"
#include "util/error.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

// The one observable session: the signed-in user and the bearer token. Every
// change ends with `changed()`, to which the route guard and the screens listen.
class AuthProvider : public QObject {
    Q_OBJECT
public:
    AuthProvider(const StorageService &storage, AuthService &authService, QObject *parent = nullptr);

    const std::optional<User> &user() const { return m_user; }
    const std::optional<QString> &accessToken() const { return m_accessToken; }
    bool isAuthenticated() const { return m_user && m_accessToken; }

    // Restores the stored session. A stored session that cannot be read is
    // cleared (signed out) before the reading error travels on.
    QCoro::Task<> init();
    // Takes a fresh user record; the stored copy is written afterwards, unawaited.
    void updateUser(const User &user);

    // Signs in through the backend and admits telecallers only.
    QCoro::Task<> login(QString email, QString password);
    // Ends the session locally whatever the backend says or whether it answers.
    QCoro::Task<> logout();

    // Runs one backend call; a refused session turns into a sign-out and
    // "Session expired. Please login again.". Inside a coroutine, start it into a
    // named task before co_await: GCC 12 destroys a temporary callable inside a
    // co_await expression twice.
    template <typename T> QCoro::Task<T> handleApiCall(std::function<QCoro::Task<T>()> call);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> signInWith(QJsonObject answer);
    QCoro::Task<> forgetUnreadableSession();
    static QCoro::Task<> saveUserQuietly(StorageService storage, User user);
    static bool marksExpiredSession(const QString &errorText);

    const StorageService &m_storage;
    AuthService &m_authService;
    std::optional<User> m_user;
    std::optional<QString> m_accessToken;
};

template <typename T> QCoro::Task<T> AuthProvider::handleApiCall(std::function<QCoro::Task<T>()> call) {
    try {
        co_return co_await call();
    } catch (const Error &error) {
        if (!marksExpiredSession(error.text()))
            throw;
    }
    co_await logout();
    throw ServiceError(QStringLiteral("Session expired. Please login again."));
}
