#include "widgets/busy_indicator.h"
#include "widgets/filled_button.h"
#include "widgets/text_field.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The message shows only once set, is told to screen readers, and goes when cleared.
    void textFieldMessage() {
        TextField field(QStringLiteral("Email Address"), QStringLiteral("Enter your email"));
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        auto *label = field.findChild<QLabel *>();
        QCOMPARE(label->text(), QStringLiteral("Email Address"));
        QCOMPARE(label->buddy(), field.lineEdit());
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Enter your email"));

        QTest::keyClicks(field.lineEdit(), QStringLiteral("no-at-sign"));
        QCOMPARE(field.errorText(), QString());

        field.setErrorText(QStringLiteral("Please enter a valid email"));
        QLabel *message = nullptr;
        for (QLabel *candidate : field.findChildren<QLabel *>())
            if (candidate->text() == QStringLiteral("Please enter a valid email"))
                message = candidate;
        QVERIFY(message && message->isVisible());
        QVERIFY(message->y() > field.lineEdit()->y());
        QCOMPARE(field.lineEdit()->property("invalid").toBool(), true);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field.lineEdit());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Email Address"));
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Please enter a valid email"));

        field.setErrorText(QString());
        QVERIFY(!message->isVisible());
        QCOMPARE(field.lineEdit()->property("invalid").toBool(), false);
        QCOMPARE(field.text(), QStringLiteral("no-at-sign"));
    }

    // Busy swaps the label for a progress circle on screen only: the text, the
    // accessible name and whether it can be pressed stay the caller's business.
    void busyButtonKeepsItsTextAndState() {
        FilledButton button(QStringLiteral("Login"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QImage idle = button.grab().toImage();
        button.setBusy(true);
        QVERIFY(button.isBusy());
        QCOMPARE(button.text(), QStringLiteral("Login"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name),
                 QStringLiteral("Login"));
        QVERIFY(button.isEnabled());
        QVERIFY(button.grab().toImage() != idle);
        button.setBusy(false);
        QCOMPARE(button.grab().toImage(), idle);
    }

    void busyIndicatorIsAnnouncedAsProgress() {
        BusyIndicator indicator;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&indicator);
        QCOMPARE(accessible->role(), QAccessible::ProgressBar);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Loading"));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
