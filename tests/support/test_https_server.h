#pragma once

#include "services/backend_settings.h"
#include "services/http_message.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSslServer>

#include <chrono>
#include <functional>
#include <optional>

class QSslSocket;

// One request as it reached the server, after TLS.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;
    HttpHeaders headers;
    QByteArray body;
    // Which connection it came on, counted from 0 in the order the server took
    // them, and how many requests that connection had carried before it.
    int connection = 0;
    int earlierOnConnection = 0;

    QByteArray header(QByteArrayView name) const { return headerValue(headers, name); }
    // The headers without those that frame every request: Host, Accept-Encoding
    // and Content-Length.
    HttpHeaders headersBeyondFraming() const;

    // The same request, on whichever connection.
    bool operator==(const RecordedRequest &other) const {
        return method == other.method && target == other.target && headers == other.headers &&
               body == other.body;
    }
};

// The request line, headers and body, for QCOMPARE to show a mismatch.
char *toString(const RecordedRequest &request);

// What the server does with one request.
struct ScriptedResponse {
    // Answer: status, headers and body, framed as framing says. Stall: nothing,
    // ever. Raw: the raw bytes exactly as they are.
    enum class Kind { Answer, Stall, Raw };
    // How an answer's body is delimited: by "Content-Length", by chunks, or by
    // the end of the connection (on HTTP/1.1, or on HTTP/1.0 as a server of
    // that version does).
    enum class Framing { ContentLength, Chunked, UntilClose, Http10UntilClose };
    // What becomes of the connection once everything is written.
    enum class Ending { KeepOpen, Close, CloseWithoutTlsNotify, Reset };

    Kind kind = Kind::Answer;
    int status = 200;
    // Sent in this order; the framing's own header follows them.
    HttpHeaders headers;
    QByteArray body;
    // Raw: these bytes go out as they are.
    QByteArray raw;
    Framing framing = Framing::ContentLength;
    Ending ending = Ending::KeepOpen;
    // Nothing goes out for this long; then the head, and the body in this many
    // pieces with a pause of pieceGap before each.
    std::chrono::milliseconds delay{0};
    int pieces = 1;
    std::chrono::milliseconds pieceGap{0};
    // Kept back until the test releases it (TestHttpsServer::releaseHeld).
    bool held = false;

    static ScriptedResponse json(int status, QByteArray body);
    static ScriptedResponse withContentType(int status, QByteArray contentType, QByteArray body);
    // A JSON answer of status 200 with the body delimited as framing says.
    static ScriptedResponse framed(Framing framing, QByteArray body);
    // A JSON answer of status 200 whose body is compressed by "gzip" or "deflate".
    static ScriptedResponse compressed(QByteArray coding, const QByteArray &body);
    // Takes the request and never answers.
    static ScriptedResponse stall();
    // Takes the request, writes the bytes as they are and keeps the connection.
    static ScriptedResponse rawBytes(QByteArray bytes);
    // Takes the request, writes the bytes as they are, and closes the connection.
    static ScriptedResponse closeAfter(QByteArray bytes = {}, Ending ending = Ending::Close);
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
    // CA, and the program's own limits.
    BackendSettings backendSettings() const { return backendSettingsFor(port()); }
    // The same for another server of the test's own on 127.0.0.1.
    static BackendSettings backendSettingsFor(quint16 port);
    // The inactivity limit for the tests that wait for it to end a call. Every
    // other call keeps the program's own: on a busy machine a short one ends
    // calls that would have succeeded.
    static constexpr std::chrono::milliseconds shortInactivityLimit{1000};
    static QString caCertificatesFile();
    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

    // The request this server records for one call of ours: our headers in
    // their order, framed as every request is, with "Host" and
    // "Accept-Encoding" first and "Content-Length" last when there is a body.
    RecordedRequest expectedRequest(QByteArray method, QByteArray target, HttpHeaders headers,
                                    std::optional<QByteArray> body = std::nullopt) const;

    // The certificate presented from now on. Connections already open are closed,
    // so that the next call of any method shakes hands again.
    void presentCertificate(Certificate certificate);

    void enqueue(ScriptedResponse response);
    void setHandler(Handler handler);
    // From now on every connection is reset as soon as a request's head has come,
    // before its body is read, so that a long body cannot be written whole.
    void resetOnRequestHeads() { m_resetOnRequestHeads = true; }
    // Sends the responses kept back so far, oldest first.
    void releaseHeld();

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Everything clients sent after TLS, whether or not it made up a request.
    qint64 bytesReceived() const { return m_bytesReceived; }
    int handshakesStarted() const { return m_handshakesStarted; }
    // Connections whose TLS handshake succeeded.
    int connectionsTaken() const { return m_connectionsTaken; }
    // Those of them that neither side has closed yet.
    int connectionsOpen() const { return int(m_connections.size()); }

private:
    void takeConnections();
    void readFrom(QSslSocket *socket);
    void answer(QSslSocket *socket, const RecordedRequest &request);
    void write(QSslSocket *socket, const ScriptedResponse &response);
    ScriptedResponse nextResponse(const RecordedRequest &request);

    QSslServer m_server;
    // Per connection: the bytes not yet read as a request, the connection's
    // number, and the requests it has carried.
    struct Connection {
        QByteArray buffer;
        int number = 0;
        int requests = 0;
    };
    QHash<QSslSocket *, Connection> m_connections;
    int m_connectionsTaken = 0;
    QQueue<ScriptedResponse> m_script;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    QList<std::pair<QPointer<QSslSocket>, ScriptedResponse>> m_held;
    qint64 m_bytesReceived = 0;
    int m_handshakesStarted = 0;
    bool m_resetOnRequestHeads = false;
};

// The same settings with TestHttpsServer::shortInactivityLimit.
BackendSettings withShortInactivityLimit(BackendSettings settings);
