#pragma once

#include "style/icons.h"
#include "widgets/panel_button.h"

class QLabel;

// A clickable row of an icon and one text, that opens a picker: "Select Date *"
// until something is picked, then what was picked. The text is shown as it is, an
// "&" included, and is also the row's name for assistive technology.
class SelectorRow : public PanelButton {
    Q_OBJECT
public:
    SelectorRow(Icon icon, const QString &text, QWidget *parent = nullptr);

    void setRowText(const QString &text);
    QString rowText() const;

private:
    QLabel *m_text;
};
