#include "app/route_guard.h"

#include "app/paths.h"

std::optional<QString> routeGuard(bool signedIn, const QString &location) {
    const bool onSignInPage = paths::pathOf(location) == paths::login;
    if (!signedIn && !onSignInPage)
        return paths::login;
    if (signedIn && onSignInPage)
        return paths::home;
    return std::nullopt;
}
