#include "support/connect_proxy.h"

#include <QTcpSocket>

#include <stdexcept>

namespace {

void relay(QTcpSocket *from, QTcpSocket *to) {
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
}

} // namespace

ConnectProxy::ConnectProxy() {
    connect(&m_server, &QTcpServer::newConnection, this, &ConnectProxy::takeConnections);
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test proxy cannot listen");
}

QString ConnectProxy::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void ConnectProxy::takeConnections() {
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Until the head is complete, bytes wait in the client's buffer.
        connect(client, &QTcpSocket::readyRead, this, [this, client] {
            const QByteArray seen = client->peek(client->bytesAvailable());
            const qsizetype headEnd = seen.indexOf("\r\n\r\n");
            if (headEnd < 0 || client->property("tunnel").toBool())
                return;
            client->setProperty("tunnel", true);
            const QByteArray head = client->read(headEnd + 4);
            m_heads.append(head);
            const QByteArrayList requestLine = head.left(head.indexOf("\r\n")).split(' ');
            const QByteArray authority = requestLine.value(1);
            const qsizetype colon = authority.lastIndexOf(':');
            auto *target = new QTcpSocket(client);
            connect(target, &QTcpSocket::connected, client, [client, target] {
                client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                relay(client, target);
                relay(target, client);
                target->write(client->readAll());
            });
            target->connectToHost(QString::fromLatin1(authority.left(colon)),
                                  authority.mid(colon + 1).toUShort());
        });
    }
}
