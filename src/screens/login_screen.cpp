#include "screens/login_screen.h"

#include "app/app_context.h"
#include "widgets/top_bar.h"

#include <QVBoxLayout>

LoginScreen::LoginScreen(AppContext &, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new TopBar(QStringLiteral("Login")));
    layout->addStretch();
}
