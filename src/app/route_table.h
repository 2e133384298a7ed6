#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Builds the screen of a route. `parameter` is the route's `:param` segment,
// percent-decoded; it is empty for a route without one.
using ScreenFactory = std::function<std::unique_ptr<QWidget>(const QString &parameter)>;

struct RouteMatch {
    QString pattern;
    QString parameter;
    ScreenFactory factory;
};

// An ordered list of routes. A pattern is a path whose segments are literal, or one
// `:param` segment that stands for exactly one non-empty segment. The first route
// that matches wins, so literal routes go before a parameter route they overlap.
class RouteTable {
public:
    void add(const QString &pattern, ScreenFactory factory);
    void add(const QString &pattern, std::function<std::unique_ptr<QWidget>()> factory);

    // The first route whose pattern matches the path of `location` (query ignored).
    std::optional<RouteMatch> match(const QString &location) const;

private:
    struct Route {
        QString pattern;
        QStringList segments;
        ScreenFactory factory;
    };

    static std::optional<QString> matchSegments(const QStringList &pattern, const QStringList &path);

    QList<Route> m_routes;
};
