#include "widgets/panel_button.h"

#include "style/theme.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

namespace {
constexpr qreal cardRadius = 12;
constexpr qreal flatRadius = 8;
constexpr qreal cardWashOpacity = 0.06;
constexpr qreal cardOutlineOpacity = 0.35;
constexpr qreal hoverOpacity = 0.06;
constexpr qreal pressedOpacity = 0.12;
constexpr qreal focusRingWidth = 2;
} // namespace

PanelButton::PanelButton(const QString &text, Shape shape, QWidget *parent)
    : QAbstractButton(parent), m_shape(shape), m_tint(QColor::fromRgba(theme::primary)) {
    setText(text);
    // The children take their background role from here and their text colour from
    // that: as a button's, all of them would be drawn in ButtonText, whatever
    // colours they were given.
    setBackgroundRole(QPalette::Window);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PanelButton::setTint(const QColor &tint) {
    m_tint = tint;
    update();
}

// The face is the layout's, so the layout decides the size.
QSize PanelButton::sizeHint() const {
    return layout() ? layout()->sizeHint() : QSize();
}

QSize PanelButton::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QSize();
}

void PanelButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = m_shape == Shape::Card ? cardRadius : flatRadius;

    if (m_shape == Shape::Card) {
        QColor edge = m_tint;
        edge.setAlphaF(cardOutlineOpacity);
        QColor wash = m_tint;
        wash.setAlphaF(cardWashOpacity);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(bounds, radius, radius);
        painter.setBrush(wash);
        painter.drawRoundedRect(bounds, radius, radius);
    }
    const qreal tintOpacity = isDown() ? pressedOpacity : underMouse() ? hoverOpacity : 0;
    if (tintOpacity > 0) {
        QColor tint = m_tint;
        tint.setAlphaF(tintOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(bounds, radius, radius);
    }
    if (hasFocus()) {
        const qreal inset = focusRingWidth / 2;
        painter.setPen(QPen(m_tint, focusRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius, radius);
    }
}

// Enter presses it as Space does, as for the other controls that act on a click.
void PanelButton::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
