#include "services/storage_service.h"

#include "util/error.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString tokenKey = QStringLiteral("access_token");
const QString userKey = QStringLiteral("user");

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template <typename Job> using JobPtr = std::unique_ptr<Job, DeleteLater>;

template <typename Job> JobPtr<Job> makeJob(const StorageService::Location &location) {
    JobPtr<Job> job(new Job(location.keyringService));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(tokenKey);
    return job;
}

// Starts the job and waits for it; a job that never finishes counts as an unreachable keyring.
QCoro::Task<> runJob(QKeychain::Job *job, std::chrono::milliseconds timeout) {
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, timeout);
    if (!finished)
        throw StorageError(
            QStringLiteral("The system keyring did not answer. Is a keyring service running?"));
}

[[noreturn]] void throwKeyringError(const QKeychain::Job &job, const QString &action) {
    throw StorageError(
        QStringLiteral("Could not %1 in the system keyring: %2").arg(action, job.errorString()));
}

QSettings sessionSettings(const StorageService::Location &location) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, location.settingsOrganization,
                     location.settingsApplication);
}

} // namespace

StorageService::StorageService(Location location) : m_location(std::move(location)) {}

QCoro::Task<> StorageService::saveAccessToken(QString token) const {
    auto job = makeJob<QKeychain::WritePasswordJob>(m_location);
    job->setTextData(token);
    co_await runJob(job.get(), m_location.keyringTimeout);
    if (job->error() != QKeychain::NoError)
        throwKeyringError(*job, QStringLiteral("save the access token"));
}

QCoro::Task<std::optional<QString>> StorageService::getAccessToken() const {
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_location);
    co_await runJob(job.get(), m_location.keyringTimeout);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throwKeyringError(*job, QStringLiteral("read the access token"));
    co_return job->textData();
}

QCoro::Task<> StorageService::saveUser(User user) const {
    auto settings = sessionSettings(m_location);
    settings.setValue(userKey, QString::fromUtf8(user.toJson().bytes()));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw StorageError(QStringLiteral("Could not write the session file %1").arg(settings.fileName()));
    co_return;
}

QCoro::Task<std::optional<User>> StorageService::getUser() const {
    const auto settings = sessionSettings(m_location);
    const QVariant stored = settings.value(userKey);
    if (!stored.isValid())
        co_return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw JsonDecodeError(
            QStringLiteral("The stored user record is not JSON: %1").arg(parseError.errorString()));
    if (!document.isObject())
        throw JsonTypeError(QStringLiteral("The stored user record should be an object but is an array"));
    co_return User::fromJson(document.object());
}

QCoro::Task<> StorageService::clearAll() const {
    auto settings = sessionSettings(m_location);
    settings.clear();
    settings.sync();
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_location);
    co_await runJob(job.get(), m_location.keyringTimeout);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throwKeyringError(*job, QStringLiteral("remove the access token"));
}
