#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QTcpServer>

// An HTTP proxy on 127.0.0.1 that serves CONNECT only, as a call centre's
// proxy does for https: it records each CONNECT request's head, opens the
// tunnel it names and relays bytes both ways without looking at them.
class ConnectProxy : public QObject {
    Q_OBJECT
public:
    ConnectProxy();

    QString url() const;
    // The head of each CONNECT request, in the order they came.
    const QByteArrayList &connectHeads() const { return m_heads; }

private:
    void takeConnections();

    QTcpServer m_server;
    QByteArrayList m_heads;
};
