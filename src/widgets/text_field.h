#pragma once

#include "app/icons.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// A labelled, outlined text field: the label above, an optional icon in front, the
// hint inside while empty, and under it the message of the last failed validation.
// The label is the field's buddy and the message its accessible description, so
// screen readers tell both.
class TextField : public QWidget {
    Q_OBJECT
public:
    TextField(const QString &label, const QString &hint, QWidget *parent = nullptr);

    void setLeadingIcon(Icon icon);
    // Hides what is typed, showing each character as "•", or shows it again.
    void setInputHidden(bool hidden);
    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;

    // Shows `message` under the field and outlines it in the error colour; an empty
    // message clears both.
    void setErrorText(const QString &message);
    QString errorText() const;

private:
    QLabel *m_label;
    QLineEdit *m_edit;
    QLabel *m_error;
};
