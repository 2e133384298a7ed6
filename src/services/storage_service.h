#pragma once

#include "models/user_model.h"
#include "services/credential_store.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// Where the session is kept across restarts: the access token in a protected
// credential store (the system keyring unless a test stands another in), the
// user record in a settings file of its own, so that emptying it never touches
// configuration. Copies share the credential store.
//
// Failures tell their cause apart: the credential store or the settings file
// failing raise `StorageError`; a stored user record that cannot be read raises
// the reader's `JsonDecodeError` or `JsonTypeError`.
class StorageService {
    Q_DECLARE_TR_FUNCTIONS(StorageService)

public:
    struct Location {
        QString settingsOrganization = QStringLiteral("Tolvane");
        QString settingsApplication = QStringLiteral("telecaller-session");
    };

    // The system keyring and the program's session file.
    StorageService();
    explicit StorageService(std::shared_ptr<CredentialStore> credentials);

    QCoro::Task<> saveAccessToken(QString token) const;
    QCoro::Task<std::optional<QString>> getAccessToken() const;
    QCoro::Task<> saveUser(User user) const;
    QCoro::Task<std::optional<User>> getUser() const;
    // Removes the stored user record alone.
    QCoro::Task<> clearUser() const;
    // Empties the whole settings file (not only "user") and then removes the
    // token. The file is emptied before the first wait, as soon as this starts.
    QCoro::Task<> clearAll() const;

    const Location &location() const { return m_location; }

private:
    std::shared_ptr<CredentialStore> m_credentials;
    Location m_location;
};
