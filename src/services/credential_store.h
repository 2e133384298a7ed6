#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// A protected store of secrets, each under a key: the system keyring in the
// program, a stand-in of the test's choice in tests. Every operation fails with
// `StorageError` when the store cannot be used (missing, locked and never
// unlocked, or silent for too long).
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret under `key`, or nothing when none is stored.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString secret) = 0;
    // Removing a secret that is not there succeeds.
    virtual QCoro::Task<> remove(QString key) = 0;
};
