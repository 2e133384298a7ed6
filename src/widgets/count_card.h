#pragma once

#include "style/icons.h"
#include "widgets/panel_button.h"

class QLabel;

// A card that leads on to a list: an icon in the card's colour, how many items the
// list holds in large bold figures, and the list's name under them. Its accessible
// name is the list's name, its description the number.
class CountCard : public PanelButton {
    Q_OBJECT
public:
    CountCard(const QString &label, Icon icon, const QColor &color, QWidget *parent = nullptr);

    void setCount(int count);
    QString countText() const;

private:
    QLabel *m_count;
};
