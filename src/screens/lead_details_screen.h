#pragma once

#include <QWidget>

struct AppContext;

// Placeholder until the screen is built.
class LeadDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit LeadDetailsScreen(AppContext &context, QString leadId, QWidget *parent = nullptr);
};
