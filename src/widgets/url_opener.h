#pragma once

#include <QString>
#include <QUrl>

// Hands a link to the program the desktop has registered for it, as a tel: link
// to the softphone or dialer. Screens hold this interface so that tests can read
// what would have been opened, and say whether a handler took it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop has no program for the link.
    virtual bool open(const QUrl &url) = 0;
};

// The desktop's own handlers, as the freedesktop.org MIME associations name them.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl &url) override;
    // Whether a program is registered for links of `scheme`. QDesktopServices
    // cannot say: it hands every link to xdg-open and reports only that xdg-open
    // started, handler or none.
    static bool hasHandlerFor(const QString &scheme);
};
