#pragma once

#include "widgets/notifier.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

class QLabel;

// Shows notifications as a bar across the bottom of its parent, above everything
// else there, until their time runs out or the next one replaces them. Assistive
// technology gets each one as an alert whose name is its text.
class SnackBar : public QWidget, public Notifier {
    Q_OBJECT
public:
    explicit SnackBar(QWidget *parent);

    void notify(const Notification &notification) override;

    QString text() const;
    bool isFloating() const { return m_floating; }
    QColor background() const { return m_background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QLabel *m_label;
    QTimer m_expiry;
    QColor m_background;
    bool m_floating = false;
};
