#pragma once

#include <QCoroTask>

#include <optional>

class AuthProvider;
class Notifier;
class QWidget;

// Asks "Are you sure you want to logout?" in a modal dialog over `screen`. Yields
// true for "Logout", false for "Cancel", and nothing when the dialog is dismissed
// (Escape, closing its window) or goes away with its screen.
QCoro::Task<std::optional<bool>> confirmLogout(QWidget *screen);

// Asks as above and signs out only on "Logout" and only while `screen` is still
// there. The screen does not navigate: the route guard follows the sign-out. A
// sign-out that fails locally is shown on red.
QCoro::Task<> logoutAfterConfirmation(QWidget *screen, AuthProvider &auth, Notifier &notifier);
