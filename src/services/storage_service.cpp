#include "services/storage_service.h"

#include "services/keyring_credential_store.h"
#include "services/owner_only_settings.h"
#include "util/error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {

const QString tokenKey = QStringLiteral("access_token");
const QString userKey = QStringLiteral("user");

QSettings sessionSettings(const StorageService::Location &location) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, location.settingsOrganization,
                     location.settingsApplication);
}

void writeOut(QSettings &settings) {
    writeOwnerOnly(settings);
    if (settings.status() != QSettings::NoError)
        throw StorageError(
            StorageService::tr("Could not write the session file %1").arg(settings.fileName()));
}

} // namespace

StorageService::StorageService() : StorageService(std::make_shared<KeyringCredentialStore>()) {}

StorageService::StorageService(std::shared_ptr<CredentialStore> credentials)
    : m_credentials(std::move(credentials)) {}

QCoro::Task<> StorageService::saveAccessToken(QString token) const {
    co_await m_credentials->write(tokenKey, std::move(token));
}

QCoro::Task<std::optional<QString>> StorageService::getAccessToken() const {
    co_return co_await m_credentials->read(tokenKey);
}

QCoro::Task<> StorageService::saveUser(User user) const {
    auto settings = sessionSettings(m_location);
    settings.setValue(userKey, QString::fromUtf8(user.toJson().bytes()));
    writeOut(settings);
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
        throw JsonDecodeError(tr("The stored user record is not JSON: %1").arg(parseError.errorString()));
    if (!document.isObject())
        throw JsonTypeError(tr("The stored user record should be an object but is an array"));
    co_return User::fromJson(document.object());
}

QCoro::Task<> StorageService::clearUser() const {
    auto settings = sessionSettings(m_location);
    settings.remove(userKey);
    writeOut(settings);
    co_return;
}

QCoro::Task<> StorageService::clearAll() const {
    auto settings = sessionSettings(m_location);
    settings.clear();
    writeOut(settings);
    co_await m_credentials->remove(tokenKey);
}
