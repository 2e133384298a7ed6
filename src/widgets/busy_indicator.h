#pragma once

#include <QColor>
#include <QProgressBar>

class Spinner;

// An indeterminate progress circle, shown while something loads. It is a progress
// bar without a range, so assistive technology announces it as one ("Loading").
class BusyIndicator : public QProgressBar {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget *parent = nullptr, int diameter = 36);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Spinner *m_spinner;
    QColor m_color;
    int m_diameter;
};
