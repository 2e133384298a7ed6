// The reference of the start-up figures: the least a Qt Widgets program does to
// show something, one window holding one label, at the size the program's own
// window opens with, so that both first frames fill the same pixels.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Tolvane Telecaller Desktop"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(1200, 800);
    label.show();
    return app.exec();
}
