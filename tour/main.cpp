// tolvane-tour: walks the whole job through the program's window against the
// backend its configuration file names, saving a picture of every step.
//   tolvane-tour --screenshots DIR [--email ADDRESS] [--password PASSWORD]
// Exits 0 when every step succeeded; otherwise 1, naming the step that failed.
#include "tour/tour.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Walks through the whole job and saves a picture of every step."));
    parser.addHelpOption();
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Folder for the pictures."), QStringLiteral("dir"));
    const QCommandLineOption email(QStringLiteral("email"),
                                   QStringLiteral("The telecaller's e-mail address."),
                                   QStringLiteral("address"), QStringLiteral("telecaller@tolvane.test"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("The telecaller's password."),
                                      QStringLiteral("password"), QStringLiteral("demo1234"));
    parser.addOptions({screenshots, email, password});
    parser.process(app);

    QTextStream err(stderr);
    const QDir folder(parser.value(screenshots));
    if (!parser.isSet(screenshots) || !folder.mkpath(QStringLiteral("."))) {
        err << "tour: --screenshots must name a folder that can be made\n";
        return 2;
    }
    Tour tour({parser.value(email), parser.value(password)}, folder);
    try {
        tour.run();
    } catch (const Tour::StepFailed &failure) {
        err << "tour: step " << tour.stepsTaken() << " (" << failure.step << ") failed: " << failure.reason
            << "\n";
        return 1;
    }
    QTextStream(stdout) << "tour: " << tour.stepsTaken() << " steps, screenshots in " << folder.absolutePath()
                        << "\n";
    return 0;
}
