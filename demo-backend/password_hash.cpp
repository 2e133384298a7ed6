#include "password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr auto algorithm = QCryptographicHash::Sha256;
constexpr int iterations = 60000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;
const QString scheme = QStringLiteral("pbkdf2-sha256");

QByteArray deriveKey(const QString &password, const QByteArray &salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(algorithm, password.toUtf8(), salt, rounds, keyBytes);
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString hashPassword(const QString &password) {
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltBytes / 4);
    const QByteArray key = deriveKey(password, salt, iterations);
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

bool passwordMatches(const QString &password, const QString &storedHash) {
    const QStringList parts = storedHash.split(u'$');
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool numeric = false;
    const int rounds = parts[1].toInt(&numeric);
    if (!numeric || rounds <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return equalInConstantTime(deriveKey(password, salt, rounds), expected);
}

void spendPasswordCheckTime(const QString &password) {
    deriveKey(password, QByteArray(saltBytes, '\0'), iterations);
}
