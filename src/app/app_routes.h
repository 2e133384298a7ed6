#pragma once

#include "app/route_table.h"

#include <QString>

#include <optional>

struct AppContext;

// The program's six routes, in the order they are matched.
RouteTable appRoutes(AppContext &context);

// Keeps a visitor without a complete session on the sign-in page and a signed-in
// user away from it. Returns where `location` must go instead, or nothing when it
// may be shown as asked. The query of `location` plays no part.
std::optional<QString> routeGuard(bool signedIn, const QString &location);
