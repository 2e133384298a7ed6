#pragma once

#include "models/user_model.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QString>

class Backend;

// The signed-in user's own account. Holds no state beyond the backend it
// talks through, which must outlive its calls. Status 401 fails both calls with
// ServiceError "UNAUTHORIZED" whatever the body says; any other status but 200
// with the backend's "error" text or the call's fallback.
class UserService {
    Q_DECLARE_TR_FUNCTIONS(UserService)

public:
    explicit UserService(Backend &backend) : m_backend(backend) {}

    // The user's current record from {"user": {...}}. Fallback "Failed to fetch user profile".
    QCoro::Task<User> getCurrentUser(QString accessToken);
    // Sends the password exactly as given. Fallback "Failed to change password".
    QCoro::Task<> changePassword(QString accessToken, QString newPassword);

private:
    Backend &m_backend;
};
