#include "app/composition.h"
#include "app/my_app.h"
#include "app/program_start.h"
#include "app/single_instance.h"
#include "app/window_placement.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <csignal>

int main(int argc, char *argv[]) {
    // A write past a file-size limit then fails (EFBIG), and the writer of the kept
    // files reports it and keeps the old file, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The X window class and the Wayland app id, which tie the window to its menu entry.
    QApplication::setApplicationName(QStringLiteral("tolvane-telecaller"));
    QApplication::setDesktopFileName(QStringLiteral("com.tolvane.Telecaller"));
    QApplication app(argc, argv);
    // The program's texts in the user's language, where a translation exists.
    QTranslator translation;
    if (translation.load(QLocale(), QStringLiteral("tolvane_telecaller"), QStringLiteral("_"),
                         QStringLiteral(":/i18n")))
        QApplication::installTranslator(&translation);
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (!instance.claim())
        return 0;
    Program program;
    MyApp &window = program.window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &MyApp::bringToFront);
    windowPlacement::restore(window);
    QObject::connect(&app, &QApplication::aboutToQuit, &window, [&window] { windowPlacement::save(window); });
    startProgram(window, program.context);
    return app.exec();
}
