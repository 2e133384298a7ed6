#include "support/test_https_server.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <sys/socket.h>
#include <zlib.h>

#include <optional>
#include <stdexcept>

namespace {

QString certificatePath(const QString &name) {
    return QStringLiteral(TOLVANE_TEST_DATA_DIR "/certs/") + name;
}

// Throws instead of returning no bytes, so a missing certificate stops the test at set-up and does
// not surface later as a puzzling handshake failure.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test certificate file " + path.toStdString());
    return file.readAll();
}

// The name is shared by a pair of files, the certificate in `.pem` and its key in `.key`. A new
// enumerator needs its own case, since control must not reach the end.
QString certificateName(TestHttpsServer::Certificate certificate) {
    switch (certificate) {
    case TestHttpsServer::Certificate::Trusted:
        return QStringLiteral("server");
    case TestHttpsServer::Certificate::Untrusted:
        return QStringLiteral("untrusted");
    case TestHttpsServer::Certificate::Expired:
        return QStringLiteral("expired");
    case TestHttpsServer::Certificate::WrongHost:
        return QStringLiteral("wrong-host");
    }
    Q_UNREACHABLE();
}

QSslConfiguration serverConfiguration(TestHttpsServer::Certificate certificate) {
    const QString name = certificateName(certificate);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(fileBytes(certificatePath(name + QStringLiteral(".pem")))));
    // The key type is stated, not detected: every test key has to be an elliptic-curve key.
    tls.setPrivateKey(QSslKey(fileBytes(certificatePath(name + QStringLiteral(".key"))), QSsl::Ec));
    // The server asks the client for no certificate; only the client checks its peer.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

// One complete request taken from the front of the buffer, or nothing while
// more bytes are needed.
std::optional<RecordedRequest> takeRequest(QByteArray &buffer) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at '\n' leaves a '\r' at the end of each line, which the trimming below removes.
    QByteArrayList lines = buffer.left(headEnd).split('\n');
    const QByteArrayList requestLine = lines.takeFirst().trimmed().split(' ');
    // value() yields an empty array for a missing part, so a malformed request line is still
    // recorded. The two zeros are placeholders that readFrom() fills in.
    RecordedRequest request{requestLine.value(0), requestLine.value(1), {}, {}, 0, 0};
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    // Skips the four bytes of the blank line: for "GET / HTTP/1.1" without headers, headEnd is 14
    // and the body starts at 18.
    const qsizetype bodyStart = headEnd + 4;
    // The buffer is still untouched here, so the next call parses the head again once more bytes
    // have come.
    if (buffer.size() < bodyStart + bodyLength)
        return std::nullopt;
    request.body = buffer.mid(bodyStart, bodyLength);
    // Bytes after the body stay, as they begin the next request on the same connection.
    buffer.remove(0, bodyStart + bodyLength);
    return request;
}

QByteArray chunkedForm(const QByteArray &body) {
    // Small enough that even a short body spans several chunks: 10 bytes go out as a chunk of 7
    // and one of 3, then the closing chunk of size 0. Sizes are written in hexadecimal, as the
    // format requires.
    constexpr qsizetype chunkSize = 7;
    QByteArray bytes;
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArray chunk = body.mid(at, chunkSize);
        bytes += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return bytes + "0\r\n\r\n";
}

// The head, and the body as framed on the wire.
std::pair<QByteArray, QByteArray> wireForm(const ScriptedResponse &response) {
    using Framing = ScriptedResponse::Framing;
    const QByteArray version = response.framing == Framing::Http10UntilClose ? "HTTP/1.0" : "HTTP/1.1";
    QByteArray head = version + ' ' + QByteArray::number(response.status) + " Scripted\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // Only the first two framings tell the client where the body stops. The others rely on the
    // connection closing, which framed() arranges through `ending`.
    switch (response.framing) {
    case Framing::ContentLength:
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        break;
    case Framing::Chunked:
        head += "Transfer-Encoding: chunked\r\n";
        return {head + "\r\n", chunkedForm(response.body)};
    case Framing::UntilClose:
        head += "Connection: close\r\n";
        break;
    case Framing::Http10UntilClose:
        break;
    }
    return {head + "\r\n", response.body};
}

QByteArray zlibCompressed(const QByteArray &bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib cannot start");
    // deflateBound() gives the worst-case size, so a single deflate() call with Z_FINISH has room
    // to complete and any result but Z_STREAM_END is an error.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Frees zlib's state before the check, so the throw does not leak it; `total_out` lives in the
    // struct itself and can still be read.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib cannot compress");
    out.resize(qsizetype(stream.total_out));
    return out;
}

// SO_LINGER with no time makes closing send a TCP reset.
void resetConnection(QSslSocket *socket) {
    const linger immediately{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately, sizeof immediately);
    socket->abort();
}

void end(QSslSocket *socket, ScriptedResponse::Ending ending) {
    switch (ending) {
    case ScriptedResponse::Ending::KeepOpen:
        return;
    case ScriptedResponse::Ending::Close:
        // After what was written, with TLS close_notify.
        return socket->disconnectFromHost();
    case ScriptedResponse::Ending::CloseWithoutTlsNotify:
        // The TCP connection ends before TLS can say goodbye.
        socket->flush();
        ::shutdown(int(socket->socketDescriptor()), SHUT_RDWR);
        return socket->abort();
    case ScriptedResponse::Ending::Reset:
        // abort() discards what Qt still has buffered, so the response is handed to the system
        // first.
        socket->flush();
        return resetConnection(socket);
    }
}

} // namespace

// Leaves out the headers that expectedRequest() adds by itself. Names are compared without regard
// to case, while those kept hold their order and spelling.
HttpHeaders RecordedRequest::headersBeyondFraming() const {
    HttpHeaders rest;
    for (const auto &header : headers)
        if (!QByteArrayList{"host", "accept-encoding", "content-length"}.contains(header.first.toLower()))
            rest.append(header);
    return rest;
}

// Qt Test calls this to print a request in a failed comparison and frees the result with delete[],
// which qstrdup() matches.
char *toString(const RecordedRequest &request) {
    QByteArray text = request.method + ' ' + request.target + '\n';
    for (const auto &[name, value] : request.headers)
        text += name + ": " + value + '\n';
    text += '\n' + request.body;
    return qstrdup(text.constData());
}

ScriptedResponse ScriptedResponse::json(int status, QByteArray body) {
    return withContentType(status, "application/json", std::move(body));
}

ScriptedResponse ScriptedResponse::withContentType(int status, QByteArray contentType, QByteArray body) {
    ScriptedResponse response;
    response.status = status;
    response.headers = {{"Content-Type", std::move(contentType)}};
    response.body = std::move(body);
    return response;
}

ScriptedResponse ScriptedResponse::framed(Framing framing, QByteArray body) {
    ScriptedResponse response = json(200, std::move(body));
    response.framing = framing;
    // Without a length the client reads until the connection closes; left open, the response would
    // never be complete.
    if (framing == Framing::UntilClose || framing == Framing::Http10UntilClose)
        response.ending = Ending::Close;
    return response;
}

ScriptedResponse ScriptedResponse::compressed(QByteArray coding, const QByteArray &body) {
    // zlib's window bits: 16 more for the gzip wrapper; deflate means the zlib format.
    const int windowBits = coding == "gzip" ? 15 + 16 : 15;
    // The body is compressed before wireForm() sees it, so Content-Length counts the compressed
    // bytes.
    ScriptedResponse response = json(200, zlibCompressed(body, windowBits));
    response.headers.append({"Content-Encoding", std::move(coding)});
    return response;
}

// Works on a copy, so the response it is called on can still be used unheld.
ScriptedResponse ScriptedResponse::heldBack() const {
    ScriptedResponse response = *this;
    response.held = true;
    return response;
}

ScriptedResponse ScriptedResponse::stall() {
    ScriptedResponse response;
    response.kind = Kind::Stall;
    return response;
}

// These bytes bypass wireForm() and go out exactly as given, which allows malformed or truncated
// responses.
ScriptedResponse ScriptedResponse::rawBytes(QByteArray bytes) {
    ScriptedResponse response;
    response.kind = Kind::Raw;
    response.raw = std::move(bytes);
    return response;
}

ScriptedResponse ScriptedResponse::closeAfter(QByteArray bytes, Ending ending) {
    ScriptedResponse response = rawBytes(std::move(bytes));
    response.ending = ending;
    return response;
}

TestHttpsServer::TestHttpsServer(Certificate certificate) {
    m_server.setSslConfiguration(serverConfiguration(certificate));
    // Counts handshakes when they start, so those that fail are included.
    connect(&m_server, &QSslServer::startedEncryptionHandshake, this, [this] { ++m_handshakesStarted; });
    // Only sockets whose handshake succeeded come out here; newConnection would
    // also fire for the failed ones.
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &TestHttpsServer::takeConnections);
    // Port 0 lets the system choose a free port, so several servers can run side by side.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTPS server cannot listen: " +
                                 m_server.errorString().toStdString());
}

QString TestHttpsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
}

QString TestHttpsServer::caCertificatesFile() {
    return certificatePath(QStringLiteral("ca.pem"));
}

BackendSettings TestHttpsServer::backendSettingsFor(quint16 port) {
    BackendSettings settings;
    settings.apiBaseUrl = QStringLiteral("https://127.0.0.1:%1").arg(port);
    settings.extraCaCertificatesFile = caCertificatesFile();
    return settings;
}

quint16 TestHttpsServer::closedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1");
    // The probe stops listening as it goes out of scope, so connections to this port are refused
    // unless another process takes it in the meantime.
    return probe.serverPort();
}

RecordedRequest TestHttpsServer::expectedRequest(QByteArray method, QByteArray target, HttpHeaders headers,
                                                 std::optional<QByteArray> body) const {
    // Prepending twice puts Host first and Accept-Encoding second, ahead of the given headers;
    // Content-Length goes last. An empty body still gets "Content-Length: 0", whereas no body gets
    // no such header.
    headers.prepend({"Accept-Encoding", "gzip, deflate"});
    headers.prepend({"Host", "127.0.0.1:" + QByteArray::number(port())});
    if (body)
        headers.append({"Content-Length", QByteArray::number(body->size())});
    return {std::move(method), std::move(target), std::move(headers), body.value_or(QByteArray())};
}

// A new certificate only affects later handshakes, so open connections are closed to make the
// client connect again and meet it.
void TestHttpsServer::presentCertificate(Certificate certificate) {
    m_server.setSslConfiguration(serverConfiguration(certificate));
    // keys() is a list of its own, which matters because the disconnected handler removes entries
    // from m_connections.
    for (QSslSocket *socket : m_connections.keys())
        socket->disconnectFromHost();
}

void TestHttpsServer::enqueue(ScriptedResponse response) {
    m_script.enqueue(std::move(response));
}

void TestHttpsServer::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

void TestHttpsServer::takeConnections() {
    while (m_server.hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection());
        socket->setParent(this);
        m_connections.insert(socket, {{}, m_connectionsTaken++, 0});
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        // Data may have arrived before readyRead was connected, and no further signal would
        // announce it.
        readFrom(socket);
    }
}

void TestHttpsServer::readFrom(QSslSocket *socket) {
    const QByteArray bytes = socket->readAll();
    m_bytesReceived += bytes.size();
    Connection &connection = m_connections[socket];
    connection.buffer += bytes;
    // Returns at once, because the abort triggers the disconnected handler, which removes the
    // entry `connection` refers to.
    if (m_resetOnRequestHeads && connection.buffer.contains("\r\n\r\n"))
        return resetConnection(socket);
    // One read can bring several requests, or only part of one; the loop answers the complete ones
    // in order.
    while (std::optional<RecordedRequest> request = takeRequest(connection.buffer)) {
        request->connection = connection.number;
        // Takes the count before raising it, so the first request on a connection has 0 earlier
        // ones.
        request->earlierOnConnection = connection.requests++;
        m_requests.append(*request);
        answer(socket, *request);
    }
}

void TestHttpsServer::releaseHeld() {
    // The list is emptied before anything is written, so a response held from then on waits for
    // the next release. Released responses are written directly, without their `delay`.
    for (auto &[socket, response] : std::exchange(m_held, {}))
        if (socket)
            write(socket, response);
}

void TestHttpsServer::answer(QSslSocket *socket, const RecordedRequest &request) {
    ScriptedResponse response = nextResponse(request);
    if (response.kind == ScriptedResponse::Kind::Stall)
        return;
    if (response.held) {
        response.held = false;
        m_held.append({socket, std::move(response)});
        return;
    }
    // The socket is the timer's context object, so the write is dropped if the socket is destroyed
    // first.
    if (response.delay.count() > 0)
        QTimer::singleShot(response.delay, socket, [this, socket, response] { write(socket, response); });
    else
        write(socket, response);
}

void TestHttpsServer::write(QSslSocket *socket, const ScriptedResponse &response) {
    if (response.kind == ScriptedResponse::Kind::Raw) {
        socket->write(response.raw);
        return end(socket, response.ending);
    }
    const auto [head, body] = wireForm(response);
    socket->write(head);
    // Rounds up, so no more than `pieces` pieces result: 10 bytes in 3 pieces give a size of 4,
    // hence 4, 4 and 2.
    const qsizetype pieceSize = (body.size() + response.pieces - 1) / qMax(1, response.pieces);
    // An empty body has to be handled here too: the loop below would not run once, and end() would
    // never be called.
    if (pieceSize == 0 || response.pieceGap.count() == 0) {
        socket->write(body);
        return end(socket, response.ending);
    }
    for (qsizetype at = 0, piece = 1; at < body.size(); at += pieceSize, ++piece) {
        const bool last = at + pieceSize >= body.size();
        // The timers are all set now, at growing distances: with a gap of 50 ms the pieces leave
        // after 50, 100 and 150 ms, the head having gone at once. Only the last piece ends the
        // connection.
        QTimer::singleShot(response.pieceGap * piece, socket,
                           [socket, bytes = body.mid(at, pieceSize), last, ending = response.ending] {
                               socket->write(bytes);
                               if (last)
                                   end(socket, ending);
                           });
    }
}

ScriptedResponse TestHttpsServer::nextResponse(const RecordedRequest &request) {
    // A handler takes precedence, and queued responses stay untouched while one is set.
    if (m_handler)
        return m_handler(request);
    if (!m_script.isEmpty())
        return m_script.dequeue();
    // A request nobody planned for gets an error with a telling body, so the test does not hang
    // waiting for an answer.
    return ScriptedResponse::json(500, R"({"error":"no scripted response"})");
}

// Changes only its own copy of the settings, so a test can wait for a silent server to time out
// without a long pause.
BackendSettings withShortInactivityLimit(BackendSettings settings) {
    settings.inactivityTimeout = TestHttpsServer::shortInactivityLimit;
    return settings;
}
