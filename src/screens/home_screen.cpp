#include "screens/home_screen.h"

#include "app/app_context.h"
#include "widgets/top_bar.h"

#include <QVBoxLayout>

HomeScreen::HomeScreen(AppContext &, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new TopBar(QStringLiteral("Telecaller Dashboard")));
    layout->addStretch();
}
