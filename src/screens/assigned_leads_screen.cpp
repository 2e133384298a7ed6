#include "screens/assigned_leads_screen.h"

#include "app/app_context.h"
#include "widgets/top_bar.h"

#include <QVBoxLayout>

AssignedLeadsScreen::AssignedLeadsScreen(AppContext &, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new TopBar(QStringLiteral("Assigned Leads")));
    layout->addStretch();
}
