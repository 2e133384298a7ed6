#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The server side of org.freedesktop.Notifications, as far as the program uses it,
// on a session-bus connection of its own, as a desktop's would be: it keeps every
// notice sent and every one closed. The first notice gets id 42. For suites that
// link the user interface (which brings Qt D-Bus).
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        QString appName;
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };

    // Takes the server's name on the session bus; false when that failed.
    bool serve();
    // Gives the name up and forgets what was sent.
    void stop();

    QList<Notice> notified;
    QList<uint> closed;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout);
    void CloseNotification(uint id);

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_connection{QString()};
};
