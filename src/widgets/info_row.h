#pragma once

#include "style/icons.h"

#include <QString>
#include <QWidget>

#include <functional>

// One labelled value: an icon, then the label in small grey type above the value.
// A copyable row ends in a small copy icon and is one click target as a whole; with
// the keyboard focus on it, Enter or Space does the same. A control of its own (a
// button that calls the number) may stand before the copy icon and takes its own
// clicks. Screen readers read the row as "label: value".
class InfoRow : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    // Without `onCopy` the row shows its value and reacts to nothing.
    InfoRow(Icon icon, const QString &label, const QString &value, Handler onCopy = {},
            QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    bool isCopyable() const { return bool(m_onCopy); }
    // Puts `control` after the value, before the copy icon; the row takes it over.
    void addControl(QWidget *control);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_label;
    QString m_value;
    Handler m_onCopy;
    bool m_pressed = false;
};
