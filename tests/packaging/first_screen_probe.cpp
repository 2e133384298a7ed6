// Loaded into the installed program with LD_PRELOAD, so that the program itself
// needs no hook for tests. Once the application object exists it watches the
// widgets: when the sign-in screen shows, it reports what the desktop sees of
// the window, tries to sign in, reports the answer, and ends the program.
//
// With TOLVANE_PROBE_AWAIT_FRONT=1 it then minimises the window and waits until
// another start of the program has brought it back to the front.
// A step not reached within a minute ends the program with status 1.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 stepDeadlineMs = 60000;

void report(const QString &line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QWidget *visibleWidgetOfClass(const char *className) {
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0)
            return widget;
    return nullptr;
}

QMainWindow *mainWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QLineEdit *fieldWithHint(QWidget &screen, const QString &hint) {
    for (QLineEdit *edit : screen.findChildren<QLineEdit *>())
        if (edit->placeholderText() == hint)
            return edit;
    return nullptr;
}

QPushButton *buttonWithText(QWidget &screen, const QString &text) {
    for (QPushButton *button : screen.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString shownNotification() {
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *label = qobject_cast<QLabel *>(widget);
            label && label->isVisible() && label->text().contains(QLatin1String("backend")))
            return label->text();
    return {};
}

class Probe : public QObject {
public:
    Probe() : QObject(qApp) {
        m_sinceStep.start();
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Probe::poll);
        timer->start(50);
    }

private:
    enum class Step { SignInScreen, SignInAnswer, BroughtToFront };

    void poll() {
        if (m_sinceStep.elapsed() > stepDeadlineMs) {
            report(QStringLiteral("probe: gave up waiting at step %1").arg(int(m_step)));
            std::exit(1);
        }
        switch (m_step) {
        case Step::SignInScreen:
            return awaitSignInScreen();
        case Step::SignInAnswer:
            return awaitSignInAnswer();
        case Step::BroughtToFront:
            return awaitFront();
        }
    }

    void awaitSignInScreen() {
        QWidget *screen = visibleWidgetOfClass("LoginScreen");
        QMainWindow *window = mainWindow();
        if (!screen || !window)
            return;
        report(QStringLiteral("window title: ") + window->windowTitle());
        report(QStringLiteral("window icon: ") +
               (window->windowIcon().isNull() ? QStringLiteral("none") : QStringLiteral("set")));
        report(QStringLiteral("window class: ") + QCoreApplication::applicationName());
        report(QStringLiteral("desktop file: ") + QGuiApplication::desktopFileName());
        report(QStringLiteral("screen: sign-in"));
        QLineEdit *email = fieldWithHint(*screen, QStringLiteral("Enter your email"));
        QLineEdit *password = fieldWithHint(*screen, QStringLiteral("Enter your password"));
        QPushButton *login = buttonWithText(*screen, QStringLiteral("Login"));
        if (!email || !password || !login) {
            report(QStringLiteral("probe: the sign-in form has not the expected fields"));
            std::exit(1);
        }
        email->setText(QStringLiteral("telecaller@example.com"));
        password->setText(QStringLiteral("secret-password"));
        login->click();
        nextStep(Step::SignInAnswer);
    }

    void awaitSignInAnswer() {
        const QString answer = shownNotification();
        if (answer.isEmpty())
            return;
        report(QStringLiteral("sign-in answer: ") + answer);
        if (!qEnvironmentVariableIsSet("TOLVANE_PROBE_AWAIT_FRONT"))
            return QCoreApplication::quit();
        mainWindow()->showMinimized();
        report(QStringLiteral("window: minimised"));
        nextStep(Step::BroughtToFront);
    }

    void awaitFront() {
        QMainWindow *window = mainWindow();
        if (!window || window->isMinimized())
            return;
        report(QStringLiteral("window: brought to front"));
        QCoreApplication::quit();
    }

    void nextStep(Step step) {
        m_step = step;
        m_sinceStep.restart();
    }

    Step m_step = Step::SignInScreen;
    QElapsedTimer m_sinceStep;
};

void startProbe() {
    new Probe;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
