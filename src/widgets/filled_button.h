#pragma once

#include <QColor>
#include <QPushButton>

class Spinner;

// A filled, rounded button with white text, in the primary colour unless told
// otherwise. While busy it shows a small white progress circle in place of its
// text and icon; its text, and so its accessible name, stays as it was.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    explicit FilledButton(const QString &text, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    void setBusy(bool busy);
    bool isBusy() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Spinner *m_spinner;
    QColor m_color;
};
