#pragma once

#include <QString>

#include <optional>

// Keeps a visitor without a complete session on the sign-in page and a signed-in
// user away from it. Returns where `location` must go instead, or nothing when it
// may be shown as asked. The query of `location` plays no part.
std::optional<QString> routeGuard(bool signedIn, const QString &location);
