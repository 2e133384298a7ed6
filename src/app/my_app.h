#pragma once

#include <QMainWindow>

class Navigator;
class Notifier;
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

private:
    QStackedWidget *m_screens;
    SnackBar *m_snackBar;
    Navigator *m_navigator;
};
