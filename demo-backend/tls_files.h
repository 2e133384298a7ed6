#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// Read the server's PEM files; throw std::runtime_error naming the file when one cannot be used.
QSslCertificate readCertificate(const QString &path);
QSslKey readPrivateKey(const QString &path);
