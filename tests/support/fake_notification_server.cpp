/*
 * Plays the desktop's notification service on a bus connection of its own, from serve() until
 * stop(). Calls arriving over D-Bus land in the public slots, which record them in lists that
 * tests read directly.
 */
#include "support/fake_notification_server.h"

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString connectionName = QStringLiteral("notification-server");

} // namespace

bool FakeNotificationServer::serve() {
    m_connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    // The object goes first, so that a client seeing the name can already call it.
    return m_connection.registerObject(objectPath, this,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           m_connection.registerService(serviceName);
}

void FakeNotificationServer::stop() {
    m_connection.unregisterService(serviceName);
    m_connection.unregisterObject(objectPath);
    QDBusConnection::disconnectFromBus(connectionName);
    // Ids are counted from this list, so clearing it makes numbering start at 42 again.
    notified.clear();
    closed.clear();
}

uint FakeNotificationServer::Notify(const QString &appName, uint replacesId, const QString &icon,
                                    const QString &summary, const QString &body, const QStringList &actions,
                                    const QVariantMap &hints, int timeout) {
    notified.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
    // A replacement keeps its id but is recorded too: after notice 42 and one replacement of it,
    // the next new notice gets 44.
    return replacesId != 0 ? replacesId : 41 + uint(notified.size());
}

void FakeNotificationServer::CloseNotification(uint id) {
    closed.append(id);
    Q_EMIT NotificationClosed(id, 3);
}
