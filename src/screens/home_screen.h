#pragma once

#include <QWidget>

struct AppContext;

// Placeholder until the screen is built.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(AppContext &context, QWidget *parent = nullptr);
};
