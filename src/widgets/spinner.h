#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QColor;
class QPainter;
class QRectF;
class QWidget;

// The turning arc of an indeterminate progress circle. Its owner decides when it
// runs (only while shown, so hidden spinners cost nothing) and where it is painted;
// while it runs it repaints its owner on every frame.
class Spinner : public QObject {
    Q_OBJECT
public:
    explicit Spinner(QWidget *owner);

    void setRunning(bool running);
    bool isRunning() const { return m_frames.isActive(); }

    // Draws the arc inside `bounds` as it stands at this moment of its turn.
    void paint(QPainter &painter, const QRectF &bounds, const QColor &color, qreal strokeWidth) const;

private:
    QTimer m_frames;
    QElapsedTimer m_clock;
};
