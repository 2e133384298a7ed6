#include "token_store.h"

#include "api_error.h"
#include "sql.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace {

constexpr int tokenWords = 32 / sizeof(quint32);

QString digestOf(const QByteArray &token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

QByteArray bearerToken(const QByteArray &authorizationHeader) {
    static const QByteArray prefix = QByteArrayLiteral("Bearer ");
    if (!authorizationHeader.startsWith(prefix))
        return {};
    return authorizationHeader.mid(prefix.size()).trimmed();
}

ApiError invalidToken() {
    return ApiError(QHttpServerResponder::StatusCode::Unauthorized, QStringLiteral("Invalid token"));
}

} // namespace

QString TokenStore::issue(const QString &userId) const {
    quint32 words[tokenWords];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(words), sizeof words)
                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    runSql(m_db, QStringLiteral("DELETE FROM access_tokens WHERE expires_at <= ?"), {now});
    runSql(m_db,
           QStringLiteral("INSERT INTO access_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)"),
           {digestOf(token), userId, now + m_lifetime});
    return QString::fromLatin1(token);
}

QString TokenStore::userFor(const QByteArray &authorizationHeader) const {
    const QByteArray token = bearerToken(authorizationHeader);
    if (token.isEmpty())
        throw invalidToken();
    const QString digest = digestOf(token);
    QSqlQuery row = runSql(m_db, QStringLiteral(R"(SELECT t.user_id, t.expires_at, u.is_active
                                                   FROM access_tokens t JOIN users u ON u.id = t.user_id
                                                   WHERE t.token_hash = ?)"),
                           {digest});
    if (!row.next() || !row.value(2).toBool())
        throw invalidToken();
    if (row.value(1).toLongLong() <= QDateTime::currentSecsSinceEpoch()) {
        runSql(m_db, QStringLiteral("DELETE FROM access_tokens WHERE token_hash = ?"), {digest});
        throw ApiError(QHttpServerResponder::StatusCode::Unauthorized, QStringLiteral("Token expired"));
    }
    return row.value(0).toString();
}

void TokenStore::revoke(const QByteArray &authorizationHeader) const {
    runSql(m_db, QStringLiteral("DELETE FROM access_tokens WHERE token_hash = ?"),
           {digestOf(bearerToken(authorizationHeader))});
}

void TokenStore::revokeOthers(const QString &userId, const QByteArray &authorizationHeader) const {
    runSql(m_db, QStringLiteral("DELETE FROM access_tokens WHERE user_id = ? AND token_hash <> ?"),
           {userId, digestOf(bearerToken(authorizationHeader))});
}
