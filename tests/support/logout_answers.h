#pragma once

// Answers the sign-out confirmation that a screen has open.

#include <QDialog>
#include <QPushButton>
#include <QTest>

// The three ways to answer, as test rows: "answer" for answerLogoutConfirmation and
// whether it "signsOut".
inline void addLogoutAnswerRows() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("signsOut");
    QTest::newRow("Logout") << QStringLiteral("Logout") << true;
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
}

// The confirmation open over `screen`, or null.
inline QDialog *openLogoutConfirmation(QWidget *screen) {
    auto *dialog = screen->findChild<QDialog *>(QStringLiteral("logoutConfirmation"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// `answer` is the text of the button to press, or "Escape" to dismiss the dialog.
// Returns false when no confirmation is open.
inline bool answerLogoutConfirmation(QWidget *screen, const QString &answer) {
    QDialog *dialog = openLogoutConfirmation(screen);
    if (!dialog)
        return false;
    if (answer == u"Escape") {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    }
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == answer) {
            button->click();
            return true;
        }
    return false;
}
