#include "support/accessibility.h"
#include "support/await_task.h"
#include "support/picker_answers.h"
#include "support/screen_probe.h"
#include "widgets/date_time_pickers.h"
#include "widgets/filled_button.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTestEventList>
#include <QTimeEdit>

#include <memory>

namespace {

const QDate firstDay(2026, 12, 17);
const QDate lastDay(2027, 1, 20);

// Opens the picker "date" or "time" over `parent` and yields whether it gave a value.
QCoro::Task<bool> pickSomething(QWidget *parent, QString picker) {
    if (picker == u"date")
        co_return (co_await pickDate(parent, firstDay, firstDay, lastDay)).has_value();
    co_return (co_await pickTime(parent, QTime(10, 0))).has_value();
}

QString pickerName(const QString &picker) {
    return picker == u"date" ? QStringLiteral("datePicker") : QStringLiteral("timePicker");
}

// The cell of the calendar's grid that shows the day number `day`; the grid must show
// that number once only.
QRect cellOfDay(QCalendarWidget *calendar, int day) {
    auto *grid = calendar->findChild<QTableView *>();
    QAbstractItemModel *model = grid->model();
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toInt() == day)
                return grid->visualRect(model->index(row, column));
    return {};
}

} // namespace

class TestDateTimePickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(800, 600);
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    }

    void cleanup() { m_parent.reset(); }

    void datePickerOffersItsRangeFromTheInitialDay_data() {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("inside") << QDate(2027, 1, 5) << QDate(2027, 1, 5);
        QTest::newRow("first day") << firstDay << firstDay;
        QTest::newRow("last day") << lastDay << lastDay;
        QTest::newRow("before the range") << QDate(2026, 11, 30) << firstDay;
        QTest::newRow("after the range") << QDate(2027, 6, 1) << lastDay;
    }
    void datePickerOffersItsRangeFromTheInitialDay() {
        QFETCH(QDate, initial);
        QFETCH(QDate, shown);
        auto picked = pickDate(m_parent.get(), initial, firstDay, lastDay);
        QDialog *picker = openPicker(m_parent.get(), QStringLiteral("datePicker"));
        QVERIFY(picker);
        auto *calendar = picker->findChild<QCalendarWidget *>();
        QCOMPARE(calendar->minimumDate(), firstDay);
        QCOMPARE(calendar->maximumDate(), lastDay);
        QCOMPARE(calendar->selectedDate(), shown);
        QCOMPARE(calendar->yearShown(), shown.year());
        QCOMPARE(calendar->monthShown(), shown.month());

        QVERIFY(pressPickerButton(picker, QStringLiteral("OK")));
        QCOMPARE(awaitTask(std::move(picked)), std::optional<QDate>(shown));
    }

    // Keys go to the control that has the picker's focus, where a user's keys would go;
    // Enter then accepts the day shown.
    void datePickerKeys_data() {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QDate>("accepted");
        const auto keys = [](Qt::Key key, int times) {
            QTestEventList events;
            for (int i = 0; i < times; ++i)
                events.addKeyClick(key);
            return events;
        };
        const QDate christmas(2026, 12, 25);
        QTest::newRow("none") << christmas << QTestEventList() << christmas;
        QTest::newRow("Right") << christmas << keys(Qt::Key_Right, 2) << QDate(2026, 12, 27);
        QTest::newRow("Left") << christmas << keys(Qt::Key_Left, 1) << QDate(2026, 12, 24);
        QTest::newRow("Down a week") << christmas << keys(Qt::Key_Down, 1) << QDate(2027, 1, 1);
        QTest::newRow("Up a week") << christmas << keys(Qt::Key_Up, 1) << QDate(2026, 12, 18);
        QTest::newRow("Page Down a month")
            << QDate(2026, 12, 18) << keys(Qt::Key_PageDown, 1) << QDate(2027, 1, 18);
        QTest::newRow("Left stops at the first day")
            << QDate(2026, 12, 18) << keys(Qt::Key_Left, 3) << firstDay;
        QTest::newRow("Up stops at the first day") << QDate(2026, 12, 20) << keys(Qt::Key_Up, 2) << firstDay;
        QTest::newRow("Page Up stops at the first day") << christmas << keys(Qt::Key_PageUp, 1) << firstDay;
        QTest::newRow("Right stops at the last day")
            << QDate(2027, 1, 19) << keys(Qt::Key_Right, 3) << lastDay;
        QTest::newRow("Down stops at the last day") << QDate(2027, 1, 15) << keys(Qt::Key_Down, 2) << lastDay;
        QTest::newRow("Page Down stops at the last day")
            << QDate(2027, 1, 5) << keys(Qt::Key_PageDown, 2) << lastDay;
    }
    void datePickerKeys() {
        QFETCH(QDate, initial);
        QFETCH(QTestEventList, keys);
        QFETCH(QDate, accepted);
        auto picked = pickDate(m_parent.get(), initial, firstDay, lastDay);
        QDialog *picker = openPicker(m_parent.get(), QStringLiteral("datePicker"));
        QVERIFY(picker);
        QWidget *focus = picker->focusWidget();
        QVERIFY(focus && picker->findChild<QCalendarWidget *>()->isAncestorOf(focus));

        keys.simulate(focus);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(!picker->isVisible());
        QCOMPARE(awaitTask(std::move(picked)), std::optional<QDate>(accepted));
    }

    // A click picks a day of the range; a click on a day outside it changes nothing.
    void datePickerClicks_data() {
        QTest::addColumn<int>("dayOfDecember");
        QTest::addColumn<QDate>("accepted");
        QTest::newRow("inside") << 18 << QDate(2026, 12, 18);
        QTest::newRow("before the first day") << 10 << QDate(2026, 12, 25);
    }
    void datePickerClicks() {
        QFETCH(int, dayOfDecember);
        QFETCH(QDate, accepted);
        auto picked = pickDate(m_parent.get(), QDate(2026, 12, 25), firstDay, lastDay);
        QDialog *picker = openPicker(m_parent.get(), QStringLiteral("datePicker"));
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        auto *calendar = picker->findChild<QCalendarWidget *>();
        const QRect cell = cellOfDay(calendar, dayOfDecember);
        QVERIFY(cell.isValid());

        QWidget *grid = calendar->findChild<QTableView *>()->viewport();
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        QVERIFY(pressPickerButton(picker, QStringLiteral("OK")));
        QCOMPARE(awaitTask(std::move(picked)), std::optional<QDate>(accepted));
    }

    void timePickerKeys_data() {
        QTest::addColumn<QTime>("initial");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QTime>("accepted");
        QTestEventList up;
        up.addKeyClick(Qt::Key_Up);
        QTestEventList down;
        down.addKeyClick(Qt::Key_Down);
        QTestEventList minuteUp;
        minuteUp.addKeyClick(Qt::Key_Tab);
        minuteUp.addKeyClick(Qt::Key_Up);
        QTestEventList typed;
        typed.addKeyClicks(QStringLiteral("0745pm"));
        QTest::newRow("10:00") << QTime(10, 0) << QStringLiteral("10:00 AM") << QTestEventList()
                               << QTime(10, 0);
        QTest::newRow("seconds dropped")
            << QTime(10, 0, 45) << QStringLiteral("10:00 AM") << QTestEventList() << QTime(10, 0);
        QTest::newRow("00:30") << QTime(0, 30) << QStringLiteral("12:30 AM") << QTestEventList()
                               << QTime(0, 30);
        QTest::newRow("12:05") << QTime(12, 5) << QStringLiteral("12:05 PM") << QTestEventList()
                               << QTime(12, 5);
        QTest::newRow("23:59") << QTime(23, 59) << QStringLiteral("11:59 PM") << QTestEventList()
                               << QTime(23, 59);
        QTest::newRow("Up an hour") << QTime(10, 0) << QStringLiteral("10:00 AM") << up << QTime(11, 0);
        QTest::newRow("Down an hour") << QTime(10, 0) << QStringLiteral("10:00 AM") << down << QTime(9, 0);
        QTest::newRow("Up a minute") << QTime(10, 0) << QStringLiteral("10:00 AM") << minuteUp
                                     << QTime(10, 1);
        QTest::newRow("typed") << QTime(10, 0) << QStringLiteral("10:00 AM") << typed << QTime(19, 45);
    }
    void timePickerKeys() {
        QFETCH(QTime, initial);
        QFETCH(QString, shown);
        QFETCH(QTestEventList, keys);
        QFETCH(QTime, accepted);
        auto picked = pickTime(m_parent.get(), initial);
        QDialog *picker = openPicker(m_parent.get(), QStringLiteral("timePicker"));
        QVERIFY(picker);
        auto *edit = picker->findChild<QTimeEdit *>();
        QCOMPARE(picker->focusWidget(), edit);
        QCOMPARE(edit->text(), shown);

        keys.simulate(edit);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!picker->isVisible());
        const std::optional<QTime> time = awaitTask(std::move(picked));
        QCOMPARE(time, std::optional<QTime>(accepted));
        QCOMPARE(time->second(), 0);
    }

    // Every way to close a picker other than accepting it gives nothing, and the
    // picker goes away.
    void dismissing_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("how");
        for (const QString &picker : {QStringLiteral("date"), QStringLiteral("time")})
            for (const QString &how :
                 {QStringLiteral("Escape"), QStringLiteral("Cancel"), QStringLiteral("close")})
                QTest::addRow("%s by %s", qPrintable(picker), qPrintable(how)) << picker << how;
    }
    void dismissing() {
        QFETCH(QString, picker);
        QFETCH(QString, how);
        auto picked = pickSomething(m_parent.get(), picker);
        QPointer<QDialog> dialog = openPicker(m_parent.get(), pickerName(picker));
        QVERIFY(dialog);
        if (how == u"Escape")
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        else if (how == u"Cancel")
            QVERIFY(dismissOpenPicker(m_parent.get()));
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());

        QCOMPARE(awaitTask(std::move(picked)), false);
        QTRY_VERIFY(!dialog);
    }

    void parentGoneWhileOpen_data() {
        QTest::addColumn<QString>("picker");
        QTest::newRow("date") << QStringLiteral("date");
        QTest::newRow("time") << QStringLiteral("time");
    }
    void parentGoneWhileOpen() {
        QFETCH(QString, picker);
        auto picked = pickSomething(m_parent.get(), picker);
        QVERIFY(openPicker(m_parent.get(), pickerName(picker)));
        m_parent.reset();
        QCOMPARE(awaitTask(std::move(picked)), false);
    }

    // What a user and a screen reader find: the title, the named controls (the calendar's
    // navigation among them, even those the mouse alone reaches), Cancel and the filled OK,
    // a window-modal dialog.
    void pickerLooks_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("controlName");
        QTest::addColumn<QStringList>("alsoNamed");
        QTest::newRow("date") << QStringLiteral("date") << QStringLiteral("Select date")
                              << QStringLiteral("Date")
                              << QStringList({QStringLiteral("Previous month"), QStringLiteral("Next month"),
                                              QStringLiteral("Year")});
        QTest::newRow("time") << QStringLiteral("time") << QStringLiteral("Select time")
                              << QStringLiteral("Time") << QStringList();
    }
    void pickerLooks() {
        QFETCH(QString, picker);
        QFETCH(QString, title);
        QFETCH(QString, controlName);
        QFETCH(QStringList, alsoNamed);
        auto picked = pickSomething(m_parent.get(), picker);
        QDialog *dialog = openPicker(m_parent.get(), pickerName(picker));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->windowTitle(), title);
        QVERIFY(showsText(*dialog, title));
        QWidget *control = picker == u"date" ? static_cast<QWidget *>(dialog->findChild<QCalendarWidget *>())
                                             : dialog->findChild<QTimeEdit *>();
        QCOMPARE(accessibleNameOf(control), controlName);
        QCOMPARE(unnamedControls(dialog), QStringList());
        QStringList names;
        for (QWidget *widget : dialog->findChildren<QWidget *>())
            names.append(accessibleNameOf(widget));
        for (const QString &name : alsoNamed)
            QVERIFY2(names.contains(name), qPrintable(name));
        QStringList actions;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            actions.append(button->text());
        QCOMPARE(actions, QStringList({QStringLiteral("Cancel"), QStringLiteral("OK")}));
        QVERIFY(qobject_cast<FilledButton *>(dialog->findChildren<QPushButton *>().last()));

        QVERIFY(dismissOpenPicker(m_parent.get()));
        QCOMPARE(awaitTask(std::move(picked)), false);
    }

    // The helpers that dialog suites use to answer a picker go through its controls,
    // and refuse a day the picker does not offer.
    void answeringHelpers() {
        auto date = pickDate(m_parent.get(), firstDay, firstDay, lastDay);
        QVERIFY(!acceptOpenDatePicker(m_parent.get(), lastDay.addDays(1)));
        QVERIFY(acceptOpenDatePicker(m_parent.get(), QDate(2027, 1, 2)));
        QCOMPARE(awaitTask(std::move(date)), std::optional<QDate>(QDate(2027, 1, 2)));

        auto time = pickTime(m_parent.get(), QTime(10, 0));
        QVERIFY(!acceptOpenDatePicker(m_parent.get(), firstDay));
        QVERIFY(acceptOpenTimePicker(m_parent.get(), QTime(0, 30)));
        QCOMPARE(awaitTask(std::move(time)), std::optional<QTime>(QTime(0, 30)));
        QVERIFY(!dismissOpenPicker(m_parent.get()));
    }

private:
    std::unique_ptr<QWidget> m_parent;
};

QTEST_MAIN(TestDateTimePickers)
#include "tst_date_time_pickers.moc"
