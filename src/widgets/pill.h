#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QFontMetrics;
class QPainter;

// A short label on a band with rounded corners: the text in its colour, the band in
// the same colour faded to `backgroundOpacity`. Status labels and marks look so.
namespace pill {

// The font of a label: the base font made smaller and semi-bold.
QFont font(const QFont &base);
// The size of the band around `text` set in `metrics`' font.
QSize size(const QFontMetrics &metrics, const QString &text);
// Paints the band in `rect` and the text, cut with an ellipsis when it does not fit,
// in the painter's current font.
void paint(QPainter &painter, const QRect &rect, const QString &text, const QColor &color,
           qreal backgroundOpacity);

} // namespace pill

// One such label as a widget, for screens that lay it out among other widgets. Its
// accessible name is its text.
class Pill : public QWidget {
    Q_OBJECT
public:
    Pill(const QString &text, const QColor &color, qreal backgroundOpacity, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    qreal backgroundOpacity() const { return m_backgroundOpacity; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    qreal m_backgroundOpacity;
};
