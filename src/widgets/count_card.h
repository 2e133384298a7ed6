#pragma once

#include "style/icons.h"
#include "widgets/panel_button.h"

class QLabel;

// A card that opens a list: an icon in the card's colour, how many items the
// list holds in large bold figures, the list's name under them, and under that an
// optional note in red ("2 overdue"). Its accessible name is the list's name, its
// description the number and the note.
class CountCard : public PanelButton {
    Q_OBJECT
public:
    CountCard(const QString &label, Icon icon, const QColor &color, QWidget *parent = nullptr);

    void setCount(int count);
    QString countText() const;
    // An empty note shows none.
    void setNote(const QString &note);
    QString noteText() const;

private:
    void describe();

    QLabel *m_count;
    QLabel *m_note;
};
