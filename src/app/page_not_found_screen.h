#pragma once

#include <QWidget>

// Shown for a location that matches no route: says which location that was and
// offers the way to the home screen (where the guard sends a signed-out user on
// to sign in).
class PageNotFoundScreen : public QWidget {
    Q_OBJECT
public:
    explicit PageNotFoundScreen(const QString &location, QWidget *parent = nullptr);

Q_SIGNALS:
    void homeRequested();
};
