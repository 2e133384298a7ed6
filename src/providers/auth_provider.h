#pragma once

#include "models/user_model.h"
#include "services/auth_service.h"
#include "services/storage_service.h"
#include "util/error.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

// The one observable session: the signed-in user and the bearer token. Every
// change ends with `changed()`, to which the route guard and the screens listen.
// What the user must hear of whichever screen is shown comes as its own signal.
class AuthProvider : public QObject {
    Q_OBJECT
public:
    AuthProvider(const StorageService &storage, AuthService &authService, QObject *parent = nullptr);

    const std::optional<User> &user() const { return m_user; }
    const std::optional<QString> &accessToken() const { return m_accessToken; }
    bool isAuthenticated() const { return m_user && m_accessToken; }

    // Restores the stored session.
    // - A stored user record that cannot be read is cleared with the token (signed
    //   out) before the reading error travels on.
    // - A credential store that fails leaves store and session as they were; its
    //   StorageError travels on.
    // - Half a session (a token without a user record, or the reverse) is what an
    //   interrupted sign-in or sign-out left: it is removed, and nothing of it is
    //   taken. Without a user record the keyring is not asked at all, so that the
    //   sign-in screen need not wait for it: a token it may hold is removed a
    //   moment later, and a sign-in waits for that before storing its own.
    // - A sign-in the store could not remember stays signed in for the whole run.
    QCoro::Task<> init();
    // Takes a fresh user record while signed in (and does nothing otherwise); the
    // stored copy is written afterwards, unawaited.
    void updateUser(const User &user);

    // Signs in through the backend and admits telecallers only. A store that
    // cannot keep the session does not fail the sign-in: it lasts for this run
    // and `sessionNotRemembered` says so.
    QCoro::Task<> login(QString email, QString password);
    // Ends the session whatever the backend, the disk or the credential store do:
    // the session file is emptied and the token removed, each whatever happened
    // to the other. What could not be removed is reported by `tokenNotRemoved`,
    // `sessionFileNotCleared` or `sessionNotCleared`. Never fails.
    QCoro::Task<> logout();

    // Runs one backend call; a refused session (ServiceError::refusesSession, as the
    // answer was read) turns into a sign-out, `sessionExpired` and a
    // SessionExpiredError. Inside a coroutine, start it
    // into a named task before co_await: GCC 12 destroys a temporary callable
    // inside a co_await expression twice.
    template <typename T> QCoro::Task<T> handleApiCall(std::function<QCoro::Task<T>()> call);

Q_SIGNALS:
    void changed();
    // handleApiCall ended the session; once per ended session, however many calls
    // met the refusal together.
    void sessionExpired();
    // Signed in, but only for this run: `reason` says why the store failed.
    void sessionNotRemembered(const QString &reason);
    // Signed out, but the token stays in the credential store until a later start
    // removes it: `reason` says why.
    void tokenNotRemoved(const QString &reason);
    // Signed out and the token removed, but the user record stays in the session
    // file; without the token it is no session, and the next start signs out.
    void sessionFileNotCleared(const QString &reason);
    // Signed out, but neither the token nor the user record could be removed.
    // `nextStartMaySignIn`: not even the note that voids the record could be
    // written, so the next start may take them for a session.
    void sessionNotCleared(const QString &reason, bool nextStartMaySignIn);

private:
    struct SignOut {
        bool endedASession = false;
        std::optional<SessionNotCleared> notCleared;
    };

    QCoro::Task<> signInWith(QJsonObject answer);
    QCoro::Task<> remember(QString token, User user);
    QCoro::Task<SignOut> endSession();
    void reportNotCleared(const SessionNotCleared &trouble);
    QCoro::Task<> forgetUnreadableSession();
    void removeStrayToken();
    static QCoro::Task<> removeQuietly(StorageService storage);
    static QCoro::Task<> saveUserQuietly(StorageService storage, User user);

    const StorageService &m_storage;
    AuthService &m_authService;
    std::optional<User> m_user;
    std::optional<QString> m_accessToken;
    // The session in memory is one the store could not keep.
    bool m_sessionUnsaved = false;
    std::optional<QCoro::Task<>> m_strayTokenRemoval;
};

template <typename T> QCoro::Task<T> AuthProvider::handleApiCall(std::function<QCoro::Task<T>()> call) {
    try {
        co_return co_await call();
    } catch (const ServiceError &error) {
        if (!error.refusesSession())
            throw;
    }
    // A token left in the store is removed at the next start; the user hears of
    // the expiry only, never of the keyring.
    const SignOut signOut = co_await endSession();
    if (signOut.endedASession)
        Q_EMIT sessionExpired();
    throw SessionExpiredError();
}
