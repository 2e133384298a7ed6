#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A one-line field that narrows a list as the user types, with a search icon in
// front and a button that clears it, and beside it how many of the list's rows
// show: "12 of 340".
class FilterBar : public QWidget {
    Q_OBJECT
public:
    // `hint` shows in the empty field and names it for screen readers.
    explicit FilterBar(const QString &hint, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    // Takes the keyboard focus with the text selected, so that typing replaces it.
    void focusField();
    void setCounts(int shown, int total);
    QString countText() const;

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QLineEdit *m_edit;
    QLabel *m_count;
};
