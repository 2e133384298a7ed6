#include "providers/auth_provider.h"

#include "util/error.h"
#include "util/json_reader.h"
#include "util/wipe.h"

#include <QTimer>

#include <chrono>

namespace {
const QString telecallerRole = QStringLiteral("TELECALLER");
// A token left without a user record is removed this long after the start, once
// the window has been drawn: the keyring's first call loads its libraries and
// opens an encrypted session, which would hold up the first frame.
constexpr std::chrono::milliseconds strayTokenRemovalDelay{1000};
} // namespace

AuthProvider::AuthProvider(const StorageService &storage, AuthService &authService, QObject *parent)
    : QObject(parent), m_storage(storage), m_authService(authService) {}

QCoro::Task<> AuthProvider::init() {
    Q_EMIT changed();
    std::optional<QString> token;
    std::optional<User> user;
    std::exception_ptr failure;
    bool unreadable = false;
    try {
        // The session file first: without a user record there is no session to
        // restore, and the sign-in screen need not wait for the keyring.
        user = co_await m_storage.getUser();
        if (user)
            token = co_await m_storage.getAccessToken();
        else
            QTimer::singleShot(strayTokenRemovalDelay, this, &AuthProvider::removeStrayToken);
    } catch (const StorageError &) {
        // The keyring failing says nothing about what it holds: keep everything.
        failure = std::current_exception();
    } catch (const JsonDecodeError &) {
        failure = std::current_exception();
        unreadable = true;
    } catch (const JsonTypeError &) {
        failure = std::current_exception();
        unreadable = true;
    }
    if (unreadable)
        co_await forgetUnreadableSession();
    if (failure) {
        Q_EMIT changed();
        std::rethrow_exception(failure);
    }
    if (token && user) {
        m_accessToken = std::move(token);
        m_user = std::move(user);
        m_sessionUnsaved = false;
    } else {
        if (user)
            co_await removeQuietly(m_storage);
        if (!m_sessionUnsaved) {
            m_accessToken.reset();
            m_user.reset();
        }
    }
    Q_EMIT changed();
}

QCoro::Task<> AuthProvider::forgetUnreadableSession() {
    m_user.reset();
    m_accessToken.reset();
    m_sessionUnsaved = false;
    // The reading error is what the caller hears, not the keyring's.
    co_await removeQuietly(m_storage);
}

void AuthProvider::removeStrayToken() {
    if (m_user || m_accessToken)
        return;
    m_strayTokenRemoval = removeQuietly(m_storage);
}

QCoro::Task<> AuthProvider::removeQuietly(StorageService storage) {
    try {
        co_await storage.clearAll();
    } catch (const StorageError &) {
        // Nothing of it is taken either way; the next start tries again.
    }
}

void AuthProvider::updateUser(const User &user) {
    if (!isAuthenticated())
        return;
    m_user = user;
    // Written from the event loop, so listeners always hear of the new user before
    // the stored copy changes; not at all when the session has ended meanwhile.
    QTimer::singleShot(0, this, [this, user] {
        if (isAuthenticated() && m_user == user)
            saveUserQuietly(m_storage, user);
    });
    Q_EMIT changed();
}

QCoro::Task<> AuthProvider::saveUserQuietly(StorageService storage, User user) {
    try {
        co_await storage.saveUser(std::move(user));
    } catch (const StorageError &) {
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

// Nothing of the answer is kept until all of it has been read and the role passed.
QCoro::Task<> AuthProvider::signInWith(QJsonObject answer) {
    const JsonRecordReader reader(answer, JsonRecordReader::tr("sign-in answer"));
    QString token = reader.requiredText(u"accessToken");
    const auto userJson = reader.optionalObject(u"user");
    if (!userJson)
        throw JsonTypeError(tr("Unreadable sign-in answer: \"user\" should be an object but is missing"));
    User user = User::fromJson(*userJson);
    if (user.role.toUpper() != telecallerRole) {
        m_user.reset();
        m_accessToken.reset();
        Q_EMIT changed();
        throw ServiceError(QStringLiteral(
            "Only telecallers can access this application. Please use the mobile app for other roles."));
    }
    m_accessToken = token;
    m_user = user;
    co_await remember(std::move(token), std::move(user));
    Q_EMIT changed();
}

// Stores the session just signed in. A store that fails leaves it for this run
// only; nothing is written anywhere else in its place.
QCoro::Task<> AuthProvider::remember(QString token, User user) {
    if (auto removal = std::exchange(m_strayTokenRemoval, std::nullopt))
        co_await std::move(*removal); // or it could remove the token stored next
    std::optional<QString> failure;
    try {
        // An older session's record goes first: if the token cannot be written,
        // no older session can come back at the next start.
        co_await m_storage.clearUser();
        co_await m_storage.saveAccessToken(std::move(token));
        co_await m_storage.saveUser(std::move(user));
    } catch (const StorageError &error) {
        failure = error.text();
    }
    m_sessionUnsaved = failure.has_value();
    if (failure)
        Q_EMIT sessionNotRemembered(*failure);
}

QCoro::Task<> AuthProvider::logout() {
    const SignOut signOut = co_await endSession();
    if (signOut.notCleared)
        reportNotCleared(*signOut.notCleared);
}

void AuthProvider::reportNotCleared(const SessionNotCleared &trouble) {
    if (!trouble.fileProblem())
        Q_EMIT tokenNotRemoved(*trouble.tokenProblem());
    else if (!trouble.tokenProblem())
        Q_EMIT sessionFileNotCleared(*trouble.fileProblem());
    else
        Q_EMIT sessionNotCleared(trouble.text(), !trouble.recordVoided());
}

// Tells the backend (whatever it answers), empties memory and store, and notifies
// as soon as the settings file is emptied (or could not be), without waiting for
// the keyring.
QCoro::Task<AuthProvider::SignOut> AuthProvider::endSession() {
    if (m_accessToken) {
        try {
            co_await m_authService.logout(*m_accessToken);
        } catch (const Error &) {
            // The backend may be gone; the session ends here all the same.
        }
    }
    SignOut signOut;
    signOut.endedASession = m_user || m_accessToken;
    m_user.reset();
    if (m_accessToken)
        wipe(*m_accessToken);
    m_accessToken.reset();
    m_sessionUnsaved = false;
    // Started before the notification, so the settings file is already empty when
    // the listeners hear of the sign-out.
    QCoro::Task<> clearing = m_storage.clearAll();
    Q_EMIT changed();
    try {
        co_await std::move(clearing);
    } catch (const SessionNotCleared &trouble) {
        signOut.notCleared = trouble;
    }
    co_return signOut;
}
