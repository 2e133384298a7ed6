// GLib's headers name members `signals`, which Qt's keywords would turn into a
// macro: they come first.
#include <gio/gio.h>

#include "widgets/url_opener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::open(const QUrl &url) {
    return hasHandlerFor(url.scheme()) && QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::hasHandlerFor(const QString &scheme) {
    GAppInfo *handler = g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData());
    if (!handler)
        return false;
    g_object_unref(handler);
    return true;
}
