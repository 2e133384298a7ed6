#pragma once

#include <QComboBox>

#include <optional>

// A drop-down selector that can also be searched: typing any part of an entry
// offers the entries that contain it. Entries are shown as plain text, so an "&"
// is a character like any other. Text typed that matches no entry is dropped when
// the selector loses focus, and the chosen entry shows again.
class Selector : public QComboBox {
    Q_OBJECT
public:
    explicit Selector(const QString &hint, QWidget *parent = nullptr);

    // Replaces the entries, showing `selected` (none: the hint). Without entries the
    // selector cannot be opened.
    void setEntries(const QStringList &entries, std::optional<qsizetype> selected);

Q_SIGNALS:
    // The user picked the entry at `index`, from the list or by searching.
    void chosen(qsizetype index);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showSelection();
};
