#include "app/freedesktop_notifications.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// The key of the action that clicking the notice itself runs.
const QString defaultAction = QStringLiteral("default");
// The menu entry the desktop names the program by.
const QString desktopEntry = QStringLiteral("com.tolvane.Telecaller");

QDBusMessage call(const QString &method, const QList<QVariant> &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, QObject *parent)
    : DesktopNotifications(parent), m_bus(std::move(bus)) {
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void FreedesktopNotifications::show(const DesktopNotice &notice) {
    if (!m_bus.isConnected()) {
        showInTray(notice);
        return;
    }
    if (m_notifying) {
        m_next = notice;
        m_withdrawWhenShown = false;
        return;
    }
    notify(notice);
}

void FreedesktopNotifications::notify(const DesktopNotice &notice) {
    m_notifying = true;
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    const QDBusMessage message =
        call(QStringLiteral("Notify"),
             {QCoreApplication::translate("FreedesktopNotifications", "Tolvane Telecaller Desktop"),
              m_shownId, desktopEntry, notice.summary, notice.body,
              QStringList{defaultAction, notice.actionLabel}, hints, -1});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, notice](QDBusPendingCallWatcher *done) {
        const QDBusPendingReply<uint> reply = *done;
        done->deleteLater();
        onNotified(notice, reply.isError() ? std::nullopt : std::optional(reply.value()));
    });
}

// `id` is none when the server could not be reached; the tray shows the latest
// notice then.
void FreedesktopNotifications::onNotified(const DesktopNotice &notice, std::optional<uint> id) {
    m_notifying = false;
    const std::optional<DesktopNotice> next = std::exchange(m_next, std::nullopt);
    if (id)
        m_shownId = *id;
    if (std::exchange(m_withdrawWhenShown, false))
        withdraw();
    else if (!id)
        showInTray(next.value_or(notice));
    else if (next)
        notify(*next);
}

// While a notice is on its way, the one shown is closed once the server has said
// the new one's id: the new one takes the shown one's place, so closing both would
// close the same notice twice.
void FreedesktopNotifications::withdraw() {
    m_next.reset();
    if (m_notifying) {
        m_withdrawWhenShown = true;
        return;
    }
    if (m_shownId != 0)
        m_bus.asyncCall(call(QStringLiteral("CloseNotification"), {std::exchange(m_shownId, 0)}));
    if (m_tray)
        m_tray->hide();
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString &actionKey) {
    if (id != 0 && id == m_shownId && actionKey == defaultAction)
        Q_EMIT activated();
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint) {
    if (id == m_shownId)
        m_shownId = 0;
}

void FreedesktopNotifications::showInTray(const DesktopNotice &notice) {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(QGuiApplication::windowIcon(), this);
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, &DesktopNotifications::activated);
    }
    m_tray->show();
    m_tray->showMessage(notice.summary, notice.body);
}
