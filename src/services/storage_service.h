#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// Where the session is kept across restarts: the access token in the system
// keyring (Secret Service, never a plaintext fallback), the user record in a
// settings file of its own, so that emptying it never touches configuration.
class StorageService {
public:
    struct Location {
        QString keyringService = QStringLiteral("Tolvane Telecaller Desktop");
        QString settingsOrganization = QStringLiteral("Tolvane");
        QString settingsApplication = QStringLiteral("telecaller-session");
        // Some desktops never finish a keyring job; waiting longer than this fails it.
        std::chrono::milliseconds keyringTimeout{10000};
    };

    StorageService() = default;
    explicit StorageService(Location location);

    QCoro::Task<> saveAccessToken(QString token) const;
    QCoro::Task<std::optional<QString>> getAccessToken() const;
    QCoro::Task<> saveUser(User user) const;
    QCoro::Task<std::optional<User>> getUser() const;
    // Empties the whole settings store (not only "user") and removes the token.
    QCoro::Task<> clearAll() const;

    const Location &location() const { return m_location; }

private:
    Location m_location;
};
