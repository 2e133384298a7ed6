#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QColor;
class QPainter;
class QRectF;
class QWidget;

// The turning arc of an indeterminate progress circle, painted by its owner. It turns
// while it is spinning and its owner is shown (so hidden spinners cost nothing),
// repainting the owner on every frame.
class Spinner : public QObject {
    Q_OBJECT
public:
    explicit Spinner(QWidget *owner);

    void setSpinning(bool spinning);
    bool isSpinning() const { return m_spinning; }

    // Draws the arc inside `bounds` as it stands at this moment of its turn.
    void paint(QPainter &painter, const QRectF &bounds, const QColor &color, qreal strokeWidth) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTurning(bool turning);

    QWidget *m_owner;
    QTimer m_frames;
    QElapsedTimer m_clock;
    bool m_spinning = false;
};
