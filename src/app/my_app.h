#pragma once

#include <QMainWindow>

class Navigator;
class Notifier;
struct AppContext;
class QStackedWidget;
class SnackBar;

// The root window: title, theme, locale, the one screen the navigator shows and the
// snack bar that shows notifications above it.
class MyApp : public QMainWindow {
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);

    Navigator &navigator() { return *m_navigator; }
    Notifier &notifier();

    // Sets the navigator up for the program: the six routes, the route guard over
    // the session, the session as the guard's refresh source, and "/login" first.
    void _router(AppContext &context);

private:
    QStackedWidget *m_screens;
    SnackBar *m_snackBar;
    Navigator *m_navigator;
};
