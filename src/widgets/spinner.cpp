#include "widgets/spinner.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int frameIntervalMs = 16;
constexpr qreal cycleMs = 1333;    // one grow-and-shrink of the arc
constexpr qreal rotationMs = 2000; // one full turn of the whole drawing
constexpr qreal growthDegrees = 270;
constexpr qreal shortestSweepDegrees = 20;

qreal easeInOut(qreal x) {
    return x * x * (3 - 2 * x);
}

// Where the arc's tail and head stand, in degrees clockwise from the top. In the
// first half of a cycle the head runs ahead; in the second the tail catches up.
struct Arc {
    qreal tail;
    qreal head;
};

Arc arcAt(qint64 elapsedMs) {
    const qreal cycles = elapsedMs / cycleMs;
    const qreal completed = std::floor(cycles);
    const qreal progress = cycles - completed;
    const qreal base = completed * growthDegrees + elapsedMs * 360 / rotationMs;
    const qreal head = base + growthDegrees * easeInOut(std::min<qreal>(1, 2 * progress));
    const qreal tail = base + growthDegrees * easeInOut(std::max<qreal>(0, 2 * progress - 1));
    return {tail, head + shortestSweepDegrees};
}

} // namespace

Spinner::Spinner(QWidget *owner) : QObject(owner), m_owner(owner) {
    m_frames.setInterval(frameIntervalMs);
    connect(&m_frames, &QTimer::timeout, owner, qOverload<>(&QWidget::update));
    owner->installEventFilter(this);
}

void Spinner::setSpinning(bool spinning) {
    m_spinning = spinning;
    setTurning(spinning && m_owner->isVisible());
}

bool Spinner::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show)
        setTurning(m_spinning);
    else if (event->type() == QEvent::Hide)
        setTurning(false);
    return QObject::eventFilter(watched, event);
}

void Spinner::setTurning(bool turning) {
    if (turning == m_frames.isActive())
        return;
    if (turning) {
        m_clock.start();
        m_frames.start();
    } else {
        m_frames.stop();
    }
}

void Spinner::paint(QPainter &painter, const QRectF &bounds, const QColor &color, qreal strokeWidth) const {
    const Arc arc = arcAt(m_clock.isValid() ? m_clock.elapsed() : 0);
    const qreal inset = strokeWidth / 2;
    QPen pen(color, strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    const int start = qRound((90 - arc.tail) * 16);
    const int span = qRound(-(arc.head - arc.tail) * 16);
    painter.drawArc(bounds.adjusted(inset, inset, -inset, -inset), start, span);
    painter.restore();
}
