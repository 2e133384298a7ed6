#pragma once

#include <QDialog>

class QHBoxLayout;
class QVBoxLayout;
class QAbstractButton;

// A small modal dialog: its title as a heading (and as the window title), its content
// below, and its actions in a row at the bottom right, in the order they are added.
// White and outlined, so that it stands apart from the screen under it even where
// the desktop draws no window frame.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    AlertDialog(const QString &title, QWidget *parent);

    // The dialog takes `content` over and puts it under the heading.
    void addContent(QWidget *content);
    // The dialog takes `action` over and puts it at the right end of the action row.
    void addAction(QAbstractButton *action);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_content;
    QHBoxLayout *m_actions;
};
