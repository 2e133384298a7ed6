#pragma once

#include <QWidget>

struct AppContext;

// Placeholder until the screen is built.
class FollowUpLeadsScreen : public QWidget {
    Q_OBJECT
public:
    explicit FollowUpLeadsScreen(AppContext &context, QWidget *parent = nullptr);
};
