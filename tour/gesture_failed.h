#pragma once

#include <QString>

#include <stdexcept>

// A gesture on the program's window whose outcome did not come: what was
// expected, in the user's words.
class GestureFailed : public std::runtime_error {
public:
    explicit GestureFailed(const QString &what) : std::runtime_error(what.toStdString()) {}
};
