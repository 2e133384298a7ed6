#pragma once

#include "app/desktop_notifications.h"

#include <QDBusConnection>

class QSystemTrayIcon;

// Desktop notices through the notification server of the session bus
// (org.freedesktop.Notifications, which every Linux desktop runs), each one in
// place of the one before. Where the bus has no such server, Qt's tray icon shows
// the notice as its message, if the desktop has a tray; otherwise nothing shows.
// No notice ever blocks the program: every call to the server is asynchronous.
class FreedesktopNotifications : public DesktopNotifications {
    Q_OBJECT
public:
    explicit FreedesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                      QObject *parent = nullptr);

    void show(const DesktopNotice &notice) override;
    void withdraw() override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void showInTray(const DesktopNotice &notice);

    QDBusConnection m_bus;
    // The server's id of the notice shown, 0 for none.
    uint m_shownId = 0;
    QSystemTrayIcon *m_tray = nullptr;
};
