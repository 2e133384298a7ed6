#pragma once

#include "app/route_table.h"
#include "context/navigation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QStackedWidget;
class QWidget;

// Shows the screen of one location at a time. Every navigation replaces the shown
// screen (there is no history); a redirect function sees every location first, and
// sees the current one again whenever a refresh source notifies.
class Navigator : public QObject, public Navigation {
    Q_OBJECT
public:
    // Where `location` must go instead, or nothing to show it as asked.
    using Redirect = std::function<std::optional<QString>(const QString &location)>;

    // Shows the screens in `host`, which must outlive this navigator's use.
    explicit Navigator(QStackedWidget *host, QObject *parent = nullptr);

    void setRoutes(RouteTable routes);
    void setRedirect(Redirect redirect);

    // Re-applies the redirect to the current location whenever `source` emits `signal`.
    template <typename Source, typename Signal> void refreshOn(const Source *source, Signal signal) {
        connect(source, signal, this, &Navigator::refresh);
    }

    // The location shown (after redirects); empty before the first navigation.
    QString currentLocation() const { return m_location; }
    QWidget *currentScreen() const { return m_screen; }

public Q_SLOTS:
    // Shows `location` (a path with an optional query), or where the redirect sends it;
    // a location that matches no route shows the page-not-found screen. The former
    // screen is deleted.
    void go(const QString &location) override;
    // Applies the redirect to the current location and goes where it sends it, if
    // anywhere; otherwise the shown screen stays as it is.
    void refresh();

Q_SIGNALS:
    void locationChanged(const QString &location);

private:
    void process();
    QString redirected(QString location) const;
    void show(const QString &location);
    std::unique_ptr<QWidget> buildScreen(const QString &location);

    QPointer<QStackedWidget> m_host;
    RouteTable m_routes;
    Redirect m_redirect;
    QString m_location;
    QPointer<QWidget> m_screen;
    // Navigation requested while a screen is being built (a screen may navigate from
    // its constructor, a notification may come meanwhile) waits until it is shown.
    bool m_showing = false;
    std::optional<QString> m_pendingLocation;
    bool m_pendingRefresh = false;
};
