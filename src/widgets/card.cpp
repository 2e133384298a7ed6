#include "widgets/card.h"

#include "style/theme.h"

#include <QPainter>

namespace {
constexpr qreal cornerRadius = 12;
constexpr int outlineWidth = 1;
} // namespace

Card::Card(QWidget *parent) : QFrame(parent), m_fill(Qt::white) {
    // What the card holds keeps clear of its outline.
    setContentsMargins(outlineWidth, outlineWidth, outlineWidth, outlineWidth);
}

void Card::fillWith(const QColor &color) {
    m_fill = color;
    m_outlined = false;
    setContentsMargins(0, 0, 0, 0);
    update();
}

void Card::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (!m_outlined)
        return;
    // A one-pixel line is drawn along the middle of the outermost pixels.
    const qreal inset = outlineWidth / 2.0;
    painter.setPen(QPen(QColor::fromRgba(theme::outlineVariant), outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                            cornerRadius - inset);
}
