#include "providers/auth_provider.h"

#include "util/error.h"

#include <QTimer>

AuthProvider::AuthProvider(const StorageService &storage, QObject *parent)
    : QObject(parent), m_storage(storage) {}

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
