#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

// Puts plain text on the clipboard. Screens hold this interface so that tests can
// read what would have been copied.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

// The desktop's own clipboard.
class SystemClipboard : public Clipboard {
public:
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
};
