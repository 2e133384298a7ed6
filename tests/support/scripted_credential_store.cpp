/*
 * Plays a keyring in memory whose answers the test scripts. Each read, write or removal first
 * awaits play(), which returns, throws or waits for released(), and only then touches `secrets`. A
 * failed operation therefore leaves the secrets as they were, and a held one acts on what they are
 * at its release.
 */
#include "support/scripted_credential_store.h"

#include "util/error.h"
#include "util/wipe.h"

#include <QCoroSignal>

void ScriptedCredentialStore::scriptAll(Behaviour behaviour) {
    for (const Operation operation : {Operation::Read, Operation::Write, Operation::Remove})
        script(operation, behaviour);
}

QCoro::Task<> ScriptedCredentialStore::play(Operation operation) {
    // An operation the test has not scripted answers at once.
    switch (m_behaviours.value(operation, Behaviour::Answer)) {
    case Behaviour::Answer:
        co_return;
    case Behaviour::Fail:
        throw StorageError(QStringLiteral("The system keyring did not answer within 120 seconds."));
    case Behaviour::Hold:
        // Counted while suspended, so a test can wait for the operation to get here before it
        // calls release(); one release() wakes every operation held at that moment.
        ++m_held;
        co_await qCoro(this, &ScriptedCredentialStore::released);
        --m_held;
        co_return;
    }
}

QCoro::Task<std::optional<QString>> ScriptedCredentialStore::read(QString key) {
    co_await play(Operation::Read);
    const auto found = secrets.constFind(key);
    co_return found == secrets.cend() ? std::nullopt : std::optional(copyOf(*found));
}

QCoro::Task<> ScriptedCredentialStore::write(QString key, QString secret) {
    co_await play(Operation::Write);
    secrets.insert(key, copyOf(secret));
    wipe(secret);
}

QCoro::Task<> ScriptedCredentialStore::remove(QString key) {
    co_await play(Operation::Remove);
    if (const auto found = secrets.find(key); found != secrets.end())
        wipe(*found);
    secrets.remove(key);
}

// QString copies share one buffer until one is changed. Building from pointer and length allocates
// a new buffer, so wiping one copy cannot reach the other.
QString ScriptedCredentialStore::copyOf(const QString &secret) {
    return QString(secret.constData(), secret.size());
}
