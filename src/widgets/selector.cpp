#include "widgets/selector.h"

#include <QCompleter>
#include <QLineEdit>

Selector::Selector(const QString &hint, QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    lineEdit()->setPlaceholderText(hint);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setFilterMode(Qt::MatchContains);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT chosen(index); });
    setEnabled(false);
}

void Selector::setEntries(const QStringList &entries, std::optional<qsizetype> selected) {
    const QSignalBlocker quiet(this);
    clear();
    addItems(entries);
    setEnabled(!entries.isEmpty());
    setCurrentIndex(selected ? int(*selected) : -1);
}

void Selector::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    showSelection();
}

void Selector::showSelection() {
    const QString shown = currentIndex() < 0 ? QString() : itemText(currentIndex());
    if (lineEdit()->text() != shown)
        lineEdit()->setText(shown);
}
