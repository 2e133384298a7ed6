#include "screens/followup_leads_screen.h"

#include "app/app_context.h"
#include "widgets/top_bar.h"

#include <QVBoxLayout>

FollowUpLeadsScreen::FollowUpLeadsScreen(AppContext &, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new TopBar(QStringLiteral("Follow-up Leads")));
    layout->addStretch();
}
