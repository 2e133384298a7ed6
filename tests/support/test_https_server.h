#pragma once

#include "services/backend_settings.h"
#include "services/http_message.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSslServer>

#include <functional>
#include <optional>

class QSslSocket;

// One request as it reached the server, after TLS.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;
    HttpHeaders headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const { return headerValue(headers, name); }
    // The headers without the two that frame every request: Host and Content-Length.
    HttpHeaders headersBeyondFraming() const;

    bool operator==(const RecordedRequest &) const = default;
};

// The request line, headers and body, for QCOMPARE to show a mismatch.
char *toString(const RecordedRequest &request);

// What the server does with one request.
struct ScriptedResponse {
    enum class Kind { Answer, Stall, Close };

    Kind kind = Kind::Answer;
    int status = 200;
    // Sent in this order; "Content-Length" follows them.
    HttpHeaders headers;
    QByteArray body;
    // Close: these bytes go out first, then the connection closes.
    QByteArray bytesBeforeClose;
    // Kept back until the test releases it (TestHttpsServer::releaseHeld).
    bool held = false;

    static ScriptedResponse json(int status, QByteArray body);
    static ScriptedResponse withContentType(int status, QByteArray contentType, QByteArray body);
    // Takes the request and never answers.
    static ScriptedResponse stall();
    // Takes the request, writes the bytes as they are, and closes the connection.
    static ScriptedResponse closeAfter(QByteArray bytes = {});
    // The same response, kept back until the test releases it, so that answers can
    // arrive in another order than their requests.
    ScriptedResponse heldBack() const;
};

// An HTTPS server on 127.0.0.1 at a random port, in the test's own thread.
// It records every request and answers from a queue of scripted responses, or
// from a handler when one is set. With an empty queue and no handler it answers
// 500 {"error":"no scripted response"}.
class TestHttpsServer : public QObject {
    Q_OBJECT
public:
    // The certificate it presents. Trusted is signed by the test CA that
    // backendSettings() trusts; the others must fail every client handshake.
    enum class Certificate { Trusted, Untrusted, Expired, WrongHost };
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

    explicit TestHttpsServer(Certificate certificate = Certificate::Trusted);

    quint16 port() const { return m_server.serverPort(); }
    QString baseUrl() const;
    // Settings for a Backend that talks to this server: its address, the test
    // CA, and an inactivity time-out of one second.
    BackendSettings backendSettings() const { return backendSettingsFor(port()); }
    // The same for another server of the test's own on 127.0.0.1.
    static BackendSettings backendSettingsFor(quint16 port);
    static QString caCertificatesFile();
    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

    // The request this server records for one call of ours: our headers in
    // their order, framed as every request is, with "Host" first and
    // "Content-Length" last when there is a body.
    RecordedRequest expectedRequest(QByteArray method, QByteArray target, HttpHeaders headers,
                                    std::optional<QByteArray> body = std::nullopt) const;

    void enqueue(ScriptedResponse response);
    void setHandler(Handler handler);
    // Sends the responses kept back so far, oldest first.
    void releaseHeld();

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Everything clients sent after TLS, whether or not it made up a request.
    qint64 bytesReceived() const { return m_bytesReceived; }
    int handshakesStarted() const { return m_handshakesStarted; }

private:
    void takeConnections();
    void readFrom(QSslSocket *socket);
    void answer(QSslSocket *socket, const RecordedRequest &request);
    void send(QSslSocket *socket, const ScriptedResponse &response);
    ScriptedResponse nextResponse(const RecordedRequest &request);

    QSslServer m_server;
    QHash<QSslSocket *, QByteArray> m_pending;
    QQueue<ScriptedResponse> m_script;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    QList<std::pair<QPointer<QSslSocket>, ScriptedResponse>> m_held;
    qint64 m_bytesReceived = 0;
    int m_handshakesStarted = 0;
};
