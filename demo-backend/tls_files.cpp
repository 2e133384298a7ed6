#include "tls_files.h"

#include <QFile>

#include <stdexcept>

namespace {

QByteArray readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

[[noreturn]] void unusable(const QString &path, const char *what) {
    throw std::runtime_error(QStringLiteral("%1 holds no %2").arg(path, QLatin1String(what)).toStdString());
}

} // namespace

QSslCertificate readCertificate(const QString &path) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(readFile(path), QSsl::Pem);
    if (certificates.isEmpty())
        unusable(path, "PEM certificate");
    return certificates.first();
}

QSslKey readPrivateKey(const QString &path) {
    const QByteArray pem = readFile(path);
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        const QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    unusable(path, "unencrypted EC or RSA private key");
}
