#pragma once

#include "services/credential_store.h"

#include <QCoreApplication>

#include <chrono>

// The system keyring (Secret Service) through QtKeychain, never with its
// plaintext fallback. A locked keyring makes the desktop ask for its password;
// an operation waits as long as a person needs to type it, while a desktop
// without any keyring service fails at once.
class KeyringCredentialStore final : public CredentialStore {
    Q_DECLARE_TR_FUNCTIONS(KeyringCredentialStore)

public:
    struct Options {
        QString service = QStringLiteral("Tolvane Telecaller Desktop");
        // Some desktops never answer; waiting longer than this fails the operation.
        std::chrono::milliseconds answerTimeout = std::chrono::minutes(2);
    };

    KeyringCredentialStore() = default;
    explicit KeyringCredentialStore(Options options) : m_options(std::move(options)) {}

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

private:
    Options m_options;
};
