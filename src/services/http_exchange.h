#pragma once

#include "services/http_message.h"
#include "services/http_response_parser.h"

#include <QObject>
#include <QSslSocket>
#include <QTimer>

#include <chrono>
#include <optional>

// Where requests go: the host to connect to and check the certificate
// against, its port, and the Host header's value.
struct HttpEndpoint {
    QString host;
    quint16 port = 443;
    QByteArray hostHeader;
};

// One request over a TLS connection of its own, and the answer to it. Nothing
// is ever sent twice: whatever goes wrong ends the exchange with a failure.
// The request's bytes go out only after the handshake has verified the
// certificate. A connection on which nothing moves for the inactivity limit
// is given up.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    HttpExchange(const HttpEndpoint &endpoint, const QSslConfiguration &tls,
                 std::chrono::milliseconds inactivityLimit);

    void start(QByteArray requestBytes);
    bool isFinished() const { return m_finished; }
    // Once finished: the answer, or the TransportError that ended the exchange.
    HttpResponse result() const;

Q_SIGNALS:
    void finished();

private:
    void readAnswer();
    void takeEndOfConnection();
    void takeSocketError(QAbstractSocket::SocketError error);
    void giveUpAfterSilence();
    void fail(const QString &reason);
    void finish();

    HttpEndpoint m_endpoint;
    QSslSocket m_socket;
    QTimer m_inactivity;
    QByteArray m_request;
    HttpResponseParser m_parser;
    QString m_tlsErrors;
    std::optional<QString> m_failure;
    bool m_finished = false;
};
