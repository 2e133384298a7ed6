#pragma once

#include <QMainWindow>

// The root window: title, theme and the one screen the navigator shows.
class MyApp : public QMainWindow {
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);
};
