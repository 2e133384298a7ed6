#include "services/keyring_credential_store.h"

#include "util/error.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <qt6keychain/keychain.h>

namespace {

// What a finished job said, copied while the job still exists.
struct Answer {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// A job without a parent that deletes itself once it has finished. The keyring
// library calls back into a running job, so nothing else may delete it before
// then, not even a waiter that has given up on it.
template <typename Job> Job *newJob(const KeyringCredentialStore::Options &options, const QString &key) {
    auto *job = new Job(options.service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Takes a job's answer the moment it finishes, while the job still exists, and
// passes it on to the waiter. The waiter is resumed through a queued call, by
// which time the job may be gone, so the relay, not the job, is what it waits on.
class AnswerRelay : public QObject {
    Q_OBJECT
public:
    explicit AnswerRelay(QKeychain::Job *job) {
        connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
            answer = Answer{finished->error(), finished->errorString(), {}};
            if (const auto *read = qobject_cast<const QKeychain::ReadPasswordJob *>(finished))
                answer->text = read->textData();
            Q_EMIT arrived();
        });
    }

    std::optional<Answer> answer;

Q_SIGNALS:
    void arrived();
};

// Starts `job` and waits for its answer. When the wait runs out the job lives
// on; the relay goes with this frame, so the late answer reaches nobody.
QCoro::Task<Answer> answerOf(QKeychain::Job *job, std::chrono::milliseconds timeout) {
    AnswerRelay relay(job);
    job->start();
    co_await qCoro(&relay, &AnswerRelay::arrived, timeout);
    if (!relay.answer)
        throw StorageError(KeyringCredentialStore::tr("The system keyring did not answer within %1 seconds.")
                               .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()));
    co_return *relay.answer;
}

[[noreturn]] void throwKeyringError(const Answer &answer, const QString &action, const QString &key) {
    throw StorageError(
        KeyringCredentialStore::tr("Could not %1 the entry \u201C%2\u201D in the system keyring: %3")
            .arg(action, key, answer.errorString));
}

// Whether the Secret Service holds the entry under `key` in a locked collection.
// Asked without unlocking anything, so no prompt shows. Where no Secret Service
// runs, the keyring library spoke to another keyring, whose answer stands.
QCoro::Task<bool> isLockedEntry(KeyringCredentialStore::Options options, QString key) {
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage search = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    // The attributes the keyring library files its entries under.
    search << QVariant::fromValue(
        Attributes{{QStringLiteral("user"), key}, {QStringLiteral("server"), options.service}});
    search.setAutoStartService(false);
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(search));
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> matches = watcher;
    if (!matches.isError())
        co_return !matches.argumentAt<1>().isEmpty();
    if (matches.error().type() == QDBusError::ServiceUnknown)
        co_return false;
    throw StorageError(KeyringCredentialStore::tr(
                           "Could not ask the system keyring whether the entry \u201C%1\u201D is locked: %2")
                           .arg(key, matches.error().message()));
}

} // namespace

// The keyring library answers "not found" also when the entry is there but its
// collection is locked and the unlock prompt was dismissed (or could not be
// shown): the person said "not now", and the entry must survive for a later start.
QCoro::Task<std::optional<QString>> KeyringCredentialStore::read(QString key) {
    // Copied: the store may be gone by the time the keyring answers.
    const Options options = m_options;
    const Answer answer =
        co_await answerOf(newJob<QKeychain::ReadPasswordJob>(options, key), options.answerTimeout);
    if (answer.error == QKeychain::EntryNotFound) {
        if (co_await isLockedEntry(options, key))
            throw StorageError(tr("The system keyring is locked, and the entry \u201C%1\u201D cannot be read "
                                  "until it is unlocked.")
                                   .arg(key));
        co_return std::nullopt;
    }
    if (answer.error != QKeychain::NoError)
        throwKeyringError(answer, QStringLiteral("read"), key);
    co_return answer.text;
}

QCoro::Task<> KeyringCredentialStore::write(QString key, QString secret) {
    auto *job = newJob<QKeychain::WritePasswordJob>(m_options, key);
    job->setTextData(secret);
    const Answer answer = co_await answerOf(job, m_options.answerTimeout);
    if (answer.error != QKeychain::NoError)
        throwKeyringError(answer, QStringLiteral("save"), key);
}

QCoro::Task<> KeyringCredentialStore::remove(QString key) {
    // Copied: the store may be gone by the time the keyring answers.
    const Options options = m_options;
    const Answer answer =
        co_await answerOf(newJob<QKeychain::DeletePasswordJob>(options, key), options.answerTimeout);
    if (answer.error != QKeychain::NoError && answer.error != QKeychain::EntryNotFound)
        throwKeyringError(answer, QStringLiteral("remove"), key);
    // A removal from a locked collection is answered as done, yet the entry
    // stays: saying it is gone would be untrue.
    if (co_await isLockedEntry(options, key))
        throw StorageError(
            tr("The system keyring is locked, and the entry \u201C%1\u201D could not be removed.").arg(key));
}

#include "keyring_credential_store.moc"
