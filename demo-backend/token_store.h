#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Bearer tokens: 32 random bytes handed out once, stored only as their SHA-256 with an expiry.
class TokenStore {
public:
    TokenStore(QSqlDatabase db, qint64 lifetimeSeconds) : m_db(std::move(db)), m_lifetime(lifetimeSeconds) {}

    // A new token for the user, valid for the configured lifetime.
    QString issue(const QString &userId) const;

    // The id of the active user the request's "Authorization: Bearer ..." header belongs to.
    // Throws ApiError 401 "Invalid token" (missing, unknown, or the user deactivated) or
    // "Token expired"; the program ends its session on exactly these texts.
    QString userFor(const QByteArray &authorizationHeader) const;

    // Forgets the token of the header, if it is one of ours.
    void revoke(const QByteArray &authorizationHeader) const;

    // Forgets every token of the user except the one of the header.
    void revokeOthers(const QString &userId, const QByteArray &authorizationHeader) const;

private:
    QSqlDatabase m_db;
    qint64 m_lifetime;
};
