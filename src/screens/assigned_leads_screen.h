#pragma once

#include <QWidget>

struct AppContext;

// Placeholder until the screen is built.
class AssignedLeadsScreen : public QWidget {
    Q_OBJECT
public:
    explicit AssignedLeadsScreen(AppContext &context, QWidget *parent = nullptr);
};
