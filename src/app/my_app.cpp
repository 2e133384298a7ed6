#include "app/my_app.h"

MyApp::MyApp(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tolvane Telecaller Desktop"));
    resize(1200, 800);
}
