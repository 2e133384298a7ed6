#pragma once

#include "widgets/labelled_field.h"

class QPlainTextEdit;

// A labelled multi-line text field: at least `minimumLines` tall, growing with what
// is typed without an upper limit (the dialog around it scrolls instead). Tab moves
// on to the next control rather than typing a tab.
class TextArea : public LabelledField {
    Q_OBJECT
public:
    TextArea(const QString &label, const QString &hint, int minimumLines, QWidget *parent = nullptr);

    QPlainTextEdit *textEdit() const;
    QString text() const;

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    void fitHeight();

    int m_minimumLines;
};
