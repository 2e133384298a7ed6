#pragma once

#include <QWidget>

struct AppContext;

// Placeholder until the screen is built.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(AppContext &context, QWidget *parent = nullptr);
};
