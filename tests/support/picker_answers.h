#pragma once

// Answers the date or time picker that a dialog or screen has open, through the
// picker's own controls. For screen suites, which link the user interface.

#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTimeEdit>
#include <QWidget>

// The picker named `objectName` ("datePicker" or "timePicker") open over `parent` or
// over anything inside it, or null.
inline QDialog *openPicker(QWidget *parent, const QString &objectName) {
    for (QDialog *dialog : parent->findChildren<QDialog *>(objectName))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Presses the button of `picker` that reads `text`. Returns false when it has none.
inline bool pressPickerButton(QDialog *picker, const QString &text) {
    for (QPushButton *button : picker->findChildren<QPushButton *>())
        if (button->text() == text) {
            button->click();
            return true;
        }
    return false;
}

// Picks `day` in the open date picker and presses "OK". Returns false, leaving the
// picker open, when none is open or it does not offer `day`.
inline bool acceptOpenDatePicker(QWidget *parent, QDate day) {
    QDialog *picker = openPicker(parent, QStringLiteral("datePicker"));
    if (!picker)
        return false;
    auto *calendar = picker->findChild<QCalendarWidget *>();
    if (day < calendar->minimumDate() || day > calendar->maximumDate())
        return false;
    calendar->setSelectedDate(day);
    return pressPickerButton(picker, QStringLiteral("OK"));
}

// Sets the open time picker to the hour and minute of `time` and presses "OK".
// Returns false when no time picker is open.
inline bool acceptOpenTimePicker(QWidget *parent, QTime time) {
    QDialog *picker = openPicker(parent, QStringLiteral("timePicker"));
    if (!picker)
        return false;
    picker->findChild<QTimeEdit *>()->setTime(time);
    return pressPickerButton(picker, QStringLiteral("OK"));
}

// Presses "Cancel" in whichever picker is open. Returns false when none is open.
inline bool dismissOpenPicker(QWidget *parent) {
    QDialog *picker = openPicker(parent, QStringLiteral("datePicker"));
    if (!picker)
        picker = openPicker(parent, QStringLiteral("timePicker"));
    return picker && pressPickerButton(picker, QStringLiteral("Cancel"));
}
