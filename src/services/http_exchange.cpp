#include "services/http_exchange.h"

#include "util/error.h"

#include <QNetworkProxy>

HttpExchange::HttpExchange(const HttpEndpoint &endpoint, const QSslConfiguration &tls,
                           std::chrono::milliseconds inactivityLimit)
    : m_endpoint(endpoint) {
    m_socket.setSslConfiguration(tls);
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_inactivity.setSingleShot(true);
    m_inactivity.setInterval(inactivityLimit);
    const auto stillAlive = [this] { m_inactivity.start(); };
    connect(&m_socket, &QSslSocket::connected, this, stillAlive);
    connect(&m_socket, &QSslSocket::encryptedBytesWritten, this, stillAlive);
    connect(&m_socket, &QSslSocket::encrypted, this, [this] {
        m_inactivity.start();
        m_socket.write(m_request);
    });
    connect(&m_socket, &QSslSocket::readyRead, this, &HttpExchange::readAnswer);
    connect(&m_socket, &QSslSocket::disconnected, this, &HttpExchange::takeEndOfConnection);
    connect(&m_socket, &QSslSocket::errorOccurred, this, &HttpExchange::takeSocketError);
    connect(&m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        m_tlsErrors = texts.join(QLatin1String("; "));
    });
    connect(&m_inactivity, &QTimer::timeout, this, &HttpExchange::giveUpAfterSilence);
}

void HttpExchange::start(QByteArray requestBytes) {
    m_request = std::move(requestBytes);
    m_inactivity.start();
    m_socket.connectToHostEncrypted(m_endpoint.host, m_endpoint.port);
}

HttpResponse HttpExchange::result() const {
    if (m_failure)
        throw TransportError(*m_failure);
    return m_parser.response();
}

void HttpExchange::readAnswer() {
    m_inactivity.start();
    try {
        m_parser.feed(m_socket.readAll());
    } catch (const TransportError &error) {
        return fail(error.message());
    }
    if (m_parser.isComplete())
        finish();
}

void HttpExchange::takeEndOfConnection() {
    if (m_finished)
        return;
    readAnswer();
    if (m_finished)
        return;
    try {
        m_parser.finishAtClose();
    } catch (const TransportError &error) {
        return fail(error.message());
    }
    finish();
}

void HttpExchange::takeSocketError(QAbstractSocket::SocketError error) {
    if (m_finished)
        return;
    // The end of the connection may complete an answer; takeEndOfConnection decides.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return takeEndOfConnection();
    if (error == QAbstractSocket::SslHandshakeFailedError && !m_tlsErrors.isEmpty())
        return fail(QStringLiteral("Could not reach the backend: TLS handshake failed: ") + m_tlsErrors);
    fail(QStringLiteral("Could not reach the backend: ") + m_socket.errorString());
}

void HttpExchange::giveUpAfterSilence() {
    fail(QStringLiteral("The backend sent nothing for %1 s")
             .arg(double(m_inactivity.intervalAsDuration().count()) / 1000.0));
}

void HttpExchange::fail(const QString &reason) {
    m_failure = reason;
    finish();
}

void HttpExchange::finish() {
    m_finished = true;
    m_inactivity.stop();
    // Nothing that the socket does from here on concerns the answer.
    m_socket.disconnect(this);
    m_socket.abort();
    Q_EMIT finished();
}
