#include "screens/lead_details_screen.h"

#include "app/app_context.h"
#include "widgets/top_bar.h"

#include <QVBoxLayout>

LeadDetailsScreen::LeadDetailsScreen(AppContext &, QString, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new TopBar(QStringLiteral("Lead Details")));
    layout->addStretch();
}
