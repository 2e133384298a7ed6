#pragma once

#include "models/user_model.h"
#include "services/storage_service.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

// The one observable session: the signed-in user and the bearer token. Every
// change ends with `changed()`, to which the route guard and the screens listen.
class AuthProvider : public QObject {
    Q_OBJECT
public:
    explicit AuthProvider(const StorageService &storage, QObject *parent = nullptr);

    const std::optional<User> &user() const { return m_user; }
    const std::optional<QString> &accessToken() const { return m_accessToken; }
    bool isAuthenticated() const { return m_user && m_accessToken; }

    // Restores the stored session. A stored session that cannot be read is
    // cleared (signed out) before the reading error travels on.
    QCoro::Task<> init();
    // Takes a fresh user record; the stored copy is written afterwards, unawaited.
    void updateUser(const User &user);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> forgetUnreadableSession();
    static QCoro::Task<> saveUserQuietly(StorageService storage, User user);

    const StorageService &m_storage;
    std::optional<User> m_user;
    std::optional<QString> m_accessToken;
};
