#pragma once

#include "style/icons.h"
#include "widgets/labelled_field.h"

class QLineEdit;

// A labelled, outlined one-line text field: the label above, an optional icon in
// front, the hint inside while empty, and under it the last validation message.
class TextField : public LabelledField {
    Q_OBJECT
public:
    TextField(const QString &label, const QString &hint, QWidget *parent = nullptr);

    void setLeadingIcon(Icon icon);
    // Hides what is typed, showing each character as "•", or shows it again.
    void setInputHidden(bool hidden);
    QLineEdit *lineEdit() const;
    QString text() const;
};
