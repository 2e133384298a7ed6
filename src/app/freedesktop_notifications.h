#pragma once

#include "app/desktop_notifications.h"

#include <QDBusConnection>

#include <optional>

class QSystemTrayIcon;

// Desktop notices through the notification server of the session bus
// (org.freedesktop.Notifications, which every Linux desktop runs), each one in
// place of the one before. Where the bus has no such server, Qt's tray icon shows
// the notice as its message, if the desktop has a tray; otherwise nothing shows.
// No notice ever blocks the program: every call to the server is asynchronous.
// While the server has not yet answered with a notice's id, the next notice waits
// for it (only the latest), so that it takes the first one's place, and a notice
// taken away meanwhile is closed as soon as it is known.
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
    void notify(const DesktopNotice &notice);
    void onNotified(const DesktopNotice &notice, std::optional<uint> id);
    void showInTray(const DesktopNotice &notice);

    QDBusConnection m_bus;
    // The server's id of the notice shown, 0 for none.
    uint m_shownId = 0;
    // A notice is on its way and its id not known yet.
    bool m_notifying = false;
    std::optional<DesktopNotice> m_next;
    bool m_withdrawWhenShown = false;
    QSystemTrayIcon *m_tray = nullptr;
};
