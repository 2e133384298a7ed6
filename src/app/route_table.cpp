#include "app/route_table.h"

#include "context/paths.h"

#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {
const QChar separator = u'/';

bool isParameter(const QString &segment) {
    return segment.startsWith(u':');
}
} // namespace

void RouteTable::add(const QString &pattern, ScreenFactory factory) {
    Q_ASSERT_X(pattern.startsWith(separator), "RouteTable::add", "a pattern is an absolute path");
    const QStringList segments = pattern.split(separator);
    Q_ASSERT_X(std::count_if(segments.cbegin(), segments.cend(), isParameter) <= 1, "RouteTable::add",
               "a pattern has at most one parameter segment");
    m_routes.append({pattern, segments, std::move(factory)});
}

void RouteTable::add(const QString &pattern, std::function<std::unique_ptr<QWidget>()> factory) {
    add(pattern, ScreenFactory([build = std::move(factory)](const QString &) { return build(); }));
}

std::optional<RouteMatch> RouteTable::match(const QString &location) const {
    const QStringList path = paths::pathOf(location).split(separator);
    for (const Route &route : m_routes) {
        if (auto parameter = matchSegments(route.segments, path))
            return RouteMatch{route.pattern, *parameter, route.factory};
    }
    return std::nullopt;
}

// The decoded parameter (empty when the pattern has none) when every segment matches.
std::optional<QString> RouteTable::matchSegments(const QStringList &pattern, const QStringList &path) {
    if (pattern.size() != path.size())
        return std::nullopt;
    QString parameter;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isParameter(pattern[i])) {
            if (path[i].isEmpty())
                return std::nullopt;
            parameter = QUrl::fromPercentEncoding(path[i].toUtf8());
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    return parameter;
}
