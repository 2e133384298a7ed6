#include "services/keyring_credential_store.h"

#include "util/error.h"

#include <QCoroSignal>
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

} // namespace

QCoro::Task<std::optional<QString>> KeyringCredentialStore::read(QString key) {
    const Answer answer =
        co_await answerOf(newJob<QKeychain::ReadPasswordJob>(m_options, key), m_options.answerTimeout);
    if (answer.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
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
    const Answer answer =
        co_await answerOf(newJob<QKeychain::DeletePasswordJob>(m_options, key), m_options.answerTimeout);
    if (answer.error != QKeychain::NoError && answer.error != QKeychain::EntryNotFound)
        throwKeyringError(answer, QStringLiteral("remove"), key);
}

#include "keyring_credential_store.moc"
