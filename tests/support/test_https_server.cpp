#include "support/test_https_server.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <optional>
#include <stdexcept>

namespace {

QString certificatePath(const QString &name) {
    return QStringLiteral(TOLVANE_TEST_DATA_DIR "/certs/") + name;
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test certificate file " + path.toStdString());
    return file.readAll();
}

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
    tls.setPrivateKey(QSslKey(fileBytes(certificatePath(name + QStringLiteral(".key"))), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

// One complete request taken from the front of the buffer, or nothing while
// more bytes are needed.
std::optional<RecordedRequest> takeRequest(QByteArray &buffer) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    QByteArrayList lines = buffer.left(headEnd).split('\n');
    const QByteArrayList requestLine = lines.takeFirst().trimmed().split(' ');
    RecordedRequest request{requestLine.value(0), requestLine.value(1), {}, {}};
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    const qsizetype bodyStart = headEnd + 4;
    if (buffer.size() < bodyStart + bodyLength)
        return std::nullopt;
    request.body = buffer.mid(bodyStart, bodyLength);
    buffer.remove(0, bodyStart + bodyLength);
    return request;
}

QByteArray wireForm(const ScriptedResponse &response) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    for (const auto &[name, value] : response.headers)
        bytes += name + ": " + value + "\r\n";
    return bytes + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n" + response.body;
}

} // namespace

HttpHeaders RecordedRequest::headersBeyondFraming() const {
    HttpHeaders rest;
    for (const auto &header : headers)
        if (header.first.toLower() != "host" && header.first.toLower() != "content-length")
            rest.append(header);
    return rest;
}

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
    return {Kind::Answer, status, {{"Content-Type", std::move(contentType)}}, std::move(body), {}, false};
}

ScriptedResponse ScriptedResponse::stall() {
    return {Kind::Stall, 0, {}, {}, {}, false};
}

ScriptedResponse ScriptedResponse::closeAfter(QByteArray bytes) {
    return {Kind::Close, 0, {}, {}, std::move(bytes), false};
}

ScriptedResponse ScriptedResponse::heldBack() const {
    ScriptedResponse response = *this;
    response.held = true;
    return response;
}

TestHttpsServer::TestHttpsServer(Certificate certificate) {
    m_server.setSslConfiguration(serverConfiguration(certificate));
    connect(&m_server, &QSslServer::startedEncryptionHandshake, this, [this] { ++m_handshakesStarted; });
    // Only sockets whose handshake succeeded come out here; newConnection would
    // also fire for the failed ones.
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &TestHttpsServer::takeConnections);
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
    settings.inactivityTimeout = std::chrono::seconds(1);
    return settings;
}

quint16 TestHttpsServer::closedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1");
    return probe.serverPort();
}

RecordedRequest TestHttpsServer::expectedRequest(QByteArray method, QByteArray target, HttpHeaders headers,
                                                 std::optional<QByteArray> body) const {
    headers.prepend({"Host", "127.0.0.1:" + QByteArray::number(port())});
    if (body)
        headers.append({"Content-Length", QByteArray::number(body->size())});
    return {std::move(method), std::move(target), std::move(headers), body.value_or(QByteArray())};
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
        m_pending.insert(socket, {});
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void TestHttpsServer::readFrom(QSslSocket *socket) {
    const QByteArray bytes = socket->readAll();
    m_bytesReceived += bytes.size();
    QByteArray &buffer = m_pending[socket];
    buffer += bytes;
    while (const std::optional<RecordedRequest> request = takeRequest(buffer)) {
        m_requests.append(*request);
        answer(socket, *request);
    }
}

void TestHttpsServer::releaseHeld() {
    for (auto &[socket, response] : std::exchange(m_held, {}))
        if (socket)
            send(socket, response);
}

void TestHttpsServer::answer(QSslSocket *socket, const RecordedRequest &request) {
    ScriptedResponse response = nextResponse(request);
    if (response.held) {
        response.held = false;
        m_held.append({socket, std::move(response)});
        return;
    }
    send(socket, response);
}

void TestHttpsServer::send(QSslSocket *socket, const ScriptedResponse &response) {
    switch (response.kind) {
    case ScriptedResponse::Kind::Answer:
        socket->write(wireForm(response));
        break;
    case ScriptedResponse::Kind::Stall:
        break;
    case ScriptedResponse::Kind::Close:
        socket->write(response.bytesBeforeClose);
        socket->disconnectFromHost();
        break;
    }
}

ScriptedResponse TestHttpsServer::nextResponse(const RecordedRequest &request) {
    if (m_handler)
        return m_handler(request);
    if (!m_script.isEmpty())
        return m_script.dequeue();
    return ScriptedResponse::json(500, R"({"error":"no scripted response"})");
}
