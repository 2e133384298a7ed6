#pragma once

#include <QWidget>

struct AppContext;

// Placeholder until the screen is built.
class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileScreen(AppContext &context, QWidget *parent = nullptr);
};
