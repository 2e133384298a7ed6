#pragma once

#include <QWidget>

class QLabel;

// An entry with its label above and, under it, the message of the last failed
// validation. The label names the entry for screen readers and the message is its
// accessible description, so they hear both. Every entry of a form is one of these,
// whatever kind of editor it holds.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    // Takes `editor` over.
    LabelledField(const QString &label, QWidget *editor, QWidget *parent = nullptr);

    QWidget *editor() const { return m_editor; }
    QString label() const;

    // Shows `message` under the entry and outlines it in the error colour; an empty
    // message clears both.
    void setErrorText(const QString &message);
    QString errorText() const;

private:
    QLabel *m_label;
    QWidget *m_editor;
    QLabel *m_error;
};
