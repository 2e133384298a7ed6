// What the theme gives: the look of each text role, and the colour of each status.
#include "leads/lead_colours.h"
#include "style/theme.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using theme::TextRole;

Q_DECLARE_METATYPE(TextRole)

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { theme::apply(); }

    // Each role against the program's own font: how much larger, how heavy and in
    // which colour; no colour where the text keeps the one it inherits.
    void textRoles_data() {
        QTest::addColumn<TextRole>("role");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("color");
        const QColor inherited;
        const auto row = [](const char *name, TextRole role, qreal scale, QFont::Weight weight,
                            const QColor &color) {
            QTest::newRow(name) << role << scale << int(weight) << color;
        };
        row("Title", TextRole::Title, 2, QFont::Bold, QColor(0xFF1976D2));
        row("Muted", TextRole::Muted, 1, QFont::Normal, QColor(0xFF44474E));
        row("Heading", TextRole::Heading, 1.6, QFont::Bold, inherited);
        row("SectionHeading", TextRole::SectionHeading, 1.15, QFont::Bold, inherited);
        row("BarTitle", TextRole::BarTitle, 1.5, QFont::Medium, QColor(0xFFFFFFFF));
        row("DialogTitle", TextRole::DialogTitle, 1.4, QFont::Normal, QColor(0xFF1A1C1E));
        row("EmptyState", TextRole::EmptyState, 1.3, QFont::Normal, QColor(0xFF9E9E9E));
        row("NotFound", TextRole::NotFound, 1, QFont::Normal, QColor(0xFF757575));
        row("LoadFailure", TextRole::LoadFailure, 1, QFont::Normal, QColor(0xFFF44336));
        row("FieldError", TextRole::FieldError, 0.9, QFont::Normal, QColor(0xFFBA1A1A));
        row("InfoLabel", TextRole::InfoLabel, 0.85, QFont::Normal, QColor(0xFF757575));
        row("InfoValue", TextRole::InfoValue, 1.08, QFont::Normal, inherited);
        row("Count", TextRole::Count, 2.6, QFont::Bold, inherited);
        row("CountLabel", TextRole::CountLabel, 1.15, QFont::Medium, inherited);
        row("Greeting", TextRole::Greeting, 1.6, QFont::Bold, QColor(0xFFFFFFFF));
        row("GreetingName", TextRole::GreetingName, 1.25, QFont::Medium, QColor(0xFFFFFFFF));
        row("GreetingRole", TextRole::GreetingRole, 1, QFont::Normal, QColor(0xFFD3E4FF));
        row("GreetingDate", TextRole::GreetingDate, 0.95, QFont::Normal, QColor(0xFFD3E4FF));
        row("ProfileEmail", TextRole::ProfileEmail, 1.05, QFont::Normal, QColor(0xFF44474E));
        row("ProfileLabel", TextRole::ProfileLabel, 0.9, QFont::Normal, QColor(0xFF44474E));
        row("ProfileValue", TextRole::ProfileValue, 1.05, QFont::Medium, QColor(0xFF1A1C1E));
        row("SnackBarText", TextRole::SnackBarText, 1, QFont::Normal, QColor(0xFFF2F0F4));
        row("SnackBarTextOnColour", TextRole::SnackBarTextOnColour, 1, QFont::Normal, QColor(0xFFFFFFFF));
    }
    void textRoles() {
        QFETCH(TextRole, role);
        QFETCH(qreal, scale);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        QLabel label;
        const QFont base = label.font();
        theme::applyTextRole(&label, role);
        QCOMPARE(label.font().pointSizeF(), base.pointSizeF() * scale);
        QCOMPARE(int(label.font().weight()), weight);
        QCOMPARE(label.font().family(), base.family());
        if (color.isValid()) {
            QCOMPARE(label.palette().color(QPalette::WindowText), color);
            // Disabled or not: the role's colour is the text's in every state.
            QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText), color);
        } else {
            QVERIFY(!label.testAttribute(Qt::WA_SetPalette));
        }
    }

    // A text coloured by what it stands for keeps the rest of its role.
    void givenColourTakesTheRolesPlace() {
        QLabel label;
        const QFont base = label.font();
        theme::applyTextRole(&label, TextRole::ProfileValue, QColor(0xFFF44336));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0xFFF44336));
        QCOMPARE(label.font().pointSizeF(), base.pointSizeF() * 1.05);
        QCOMPARE(label.font().weight(), QFont::Medium);
    }

    void statusColor_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<quint32>("color");
        QTest::newRow("NEW") << QStringLiteral("NEW") << 0xFF2196F3u;
        QTest::newRow("new") << QStringLiteral("new") << 0xFF2196F3u;
        QTest::newRow("CONTACTED") << QStringLiteral("CONTACTED") << 0xFF4CAF50u;
        QTest::newRow("Contacted") << QStringLiteral("Contacted") << 0xFF4CAF50u;
        QTest::newRow("FOLLOW_UP") << QStringLiteral("FOLLOW_UP") << 0xFFFF9800u;
        QTest::newRow("follow_up") << QStringLiteral("follow_up") << 0xFFFF9800u;
        QTest::newRow("converted") << QStringLiteral("converted") << 0xFF9C27B0u;
        QTest::newRow("LOST") << QStringLiteral("LOST") << 0xFFF44336u;
        QTest::newRow("unknown code") << QStringLiteral("PENDING") << 0xFF9E9E9Eu;
        QTest::newRow("blank for underscore") << QStringLiteral("FOLLOW UP") << 0xFF9E9E9Eu;
        QTest::newRow("padded") << QStringLiteral(" NEW") << 0xFF9E9E9Eu;
        QTest::newRow("empty") << QString() << 0xFF9E9E9Eu;
    }
    void statusColor() {
        QFETCH(QString, status);
        QFETCH(quint32, color);
        QCOMPARE(leadColours::status(status), color);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
