#pragma once

#include <QString>

#include <functional>

class QWidget;

// Lays `screen` out as the screens below the home screen are: a top bar titled `title`
// whose back arrow ("Back") runs `back`, above `body`, which is centred and at most
// `maxWidth` wide. The screen takes the bar and the body over.
void frameScreen(QWidget &screen, const QString &title, std::function<void()> back, QWidget *body,
                 int maxWidth);
