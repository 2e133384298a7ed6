#include "screens/profile_screen.h"

#include "app/app_context.h"
#include "widgets/top_bar.h"

#include <QVBoxLayout>

ProfileScreen::ProfileScreen(AppContext &, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new TopBar(QStringLiteral("Profile")));
    layout->addStretch();
}
