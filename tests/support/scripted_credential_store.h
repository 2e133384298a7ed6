#pragma once

#include "services/credential_store.h"

#include <QHash>
#include <QObject>

// A credential store in memory that behaves as the test says, one way for each
// operation: answer at once, fail as a keyring that cannot be reached does, or
// hold the answer until the test releases it (a keyring whose unlock prompt is
// still open). As a keyring does, it shares no memory with the secrets it is
// given or gives, and a secret it removes leaves no trace in memory.
class ScriptedCredentialStore : public QObject, public CredentialStore {
    Q_OBJECT
public:
    enum class Operation { Read, Write, Remove };
    enum class Behaviour { Answer, Fail, Hold };

    void script(Operation operation, Behaviour behaviour) { m_behaviours[operation] = behaviour; }
    void scriptAll(Behaviour behaviour);
    // Held operations answer now, as the store's secrets then say.
    void release() { Q_EMIT released(); }
    int heldOperations() const { return m_held; }

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

    QHash<QString, QString> secrets;

Q_SIGNALS:
    void released();

private:
    // Fails, waits for release() or returns at once, as `operation` is scripted.
    QCoro::Task<> play(Operation operation);
    // A copy in memory of its own.
    static QString copyOf(const QString &secret);

    QHash<Operation, Behaviour> m_behaviours;
    int m_held = 0;
};
