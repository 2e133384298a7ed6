#pragma once

#include <QString>

// How a screen moves the window to another location. The window's navigator does
// it; screens see only this, so that they know nothing of the shell that shows them.
class Navigation {
public:
    virtual ~Navigation() = default;

    // Shows `location` (a path with an optional query) in place of the screen shown,
    // or wherever the program's guard sends it instead.
    virtual void go(const QString &location) = 0;
};
