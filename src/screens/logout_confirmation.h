#pragma once

#include <QCoroTask>

#include <functional>

class QWidget;

// Asks "Are you sure you want to logout?" in a modal dialog over `screen` and runs
// the screen's `logout` on "Logout". While it runs the dialog stays open, "Logout"
// shows that it is working, and no press (a second "Logout", "Cancel", Escape) does
// anything; then the dialog closes. "Cancel", Escape or closing the dialog sign
// nobody out. The screen does not navigate: the route guard follows the sign-out,
// and the window tells of a token the keyring kept. Completes when the dialog has
// closed or gone away with its screen.
QCoro::Task<> logoutAfterConfirmation(QWidget *screen, std::function<QCoro::Task<>()> logout);
