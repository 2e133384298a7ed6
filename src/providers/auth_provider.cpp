#include "providers/auth_provider.h"

#include "util/error.h"
#include "util/json_reader.h"

#include <QTimer>

namespace {
const QString telecallerRole = QStringLiteral("TELECALLER");
} // namespace

AuthProvider::AuthProvider(const StorageService &storage, AuthService &authService, QObject *parent)
    : QObject(parent), m_storage(storage), m_authService(authService) {}

QCoro::Task<> AuthProvider::init() {
    Q_EMIT changed();
    std::exception_ptr readingError;
    try {
        m_accessToken = co_await m_storage.getAccessToken();
        m_user = co_await m_storage.getUser();
    } catch (const Error &) {
        readingError = std::current_exception();
    }
    if (readingError) {
        co_await forgetUnreadableSession();
        std::rethrow_exception(readingError);
    }
    Q_EMIT changed();
}

QCoro::Task<> AuthProvider::forgetUnreadableSession() {
    m_user.reset();
    m_accessToken.reset();
    try {
        co_await m_storage.clearAll();
    } catch (const StorageError &) {
        // The keyring that just failed to read may fail to clear too; the reading
        // error that brought us here is the one the caller hears about.
    }
    Q_EMIT changed();
}

void AuthProvider::updateUser(const User &user) {
    m_user = user;
    // Written from the event loop, so listeners always hear of the new user
    // before the stored copy changes.
    QTimer::singleShot(0, this, [storage = m_storage, user] { saveUserQuietly(storage, user); });
    Q_EMIT changed();
}

QCoro::Task<> AuthProvider::saveUserQuietly(StorageService storage, User user) {
    try {
        co_await storage.saveUser(std::move(user));
    } catch (const Error &) {
        // Nobody waits for this copy; the record in memory is the one that counts.
    }
}

QCoro::Task<> AuthProvider::login(QString email, QString password) {
    Q_EMIT changed();
    try {
        co_await signInWith(co_await m_authService.login(std::move(email), std::move(password)));
    } catch (...) {
        Q_EMIT changed();
        throw;
    }
}

QCoro::Task<> AuthProvider::signInWith(QJsonObject answer) {
    const JsonRecordReader reader(answer, QStringLiteral("sign-in answer"));
    m_accessToken = reader.requiredText(u"accessToken");
    const auto userJson = reader.optionalObject(u"user");
    if (!userJson)
        throw JsonTypeError(
            QStringLiteral("Unreadable sign-in answer: \"user\" should be an object but is missing"));
    m_user = User::fromJson(*userJson);
    if (m_user->role.toUpper() != telecallerRole) {
        m_user.reset();
        m_accessToken.reset();
        Q_EMIT changed();
        throw ServiceError(QStringLiteral(
            "Only telecallers can access this application. Please use the mobile app for other roles."));
    }
    co_await m_storage.saveAccessToken(*m_accessToken);
    co_await m_storage.saveUser(*m_user);
    Q_EMIT changed();
}

QCoro::Task<> AuthProvider::logout() {
    if (m_accessToken) {
        try {
            co_await m_authService.logout(*m_accessToken);
        } catch (const Error &) {
            // The backend may be gone; the session ends here all the same.
        }
    }
    m_user.reset();
    m_accessToken.reset();
    co_await m_storage.clearAll();
    Q_EMIT changed();
}

bool AuthProvider::marksExpiredSession(const QString &errorText) {
    return errorText.contains(QStringLiteral("UNAUTHORIZED")) ||
           errorText.contains(QStringLiteral("Invalid token")) ||
           errorText.contains(QStringLiteral("Token expired"));
}
