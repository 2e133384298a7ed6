// GLib's headers name members `signals`, which Qt's keywords would turn into a
// macro: they come first.
#include <gio/gio.h>

#include "widgets/url_opener.h"

#include <QDesktopServices>
#include <QLibrary>

namespace {

// GIO is loaded at the first link opened, not with the program: it and the
// libraries under it would be loaded and bound before the first screen, which
// has no use for them.
struct Gio {
    decltype(&g_app_info_get_default_for_uri_scheme) defaultHandlerForScheme = nullptr;
    decltype(&g_object_unref) unref = nullptr;
};

Gio loadGio() {
    QLibrary library(QStringLiteral("gio-2.0"), 0);
    Gio gio{reinterpret_cast<decltype(Gio::defaultHandlerForScheme)>(
                library.resolve("g_app_info_get_default_for_uri_scheme")),
            reinterpret_cast<decltype(Gio::unref)>(library.resolve("g_object_unref"))};
    if (!gio.defaultHandlerForScheme || !gio.unref)
        qWarning("Links cannot be opened: %s", qPrintable(library.errorString()));
    return gio;
}

} // namespace

bool DesktopUrlOpener::open(const QUrl &url) {
    return hasHandlerFor(url.scheme()) && QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::hasHandlerFor(const QString &scheme) {
    static const Gio gio = loadGio();
    if (!gio.defaultHandlerForScheme || !gio.unref)
        return false;
    GAppInfo *handler = gio.defaultHandlerForScheme(scheme.toUtf8().constData());
    if (!handler)
        return false;
    gio.unref(handler);
    return true;
}
