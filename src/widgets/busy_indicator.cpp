#include "widgets/busy_indicator.h"

#include "style/theme.h"
#include "widgets/spinner.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget *parent, int diameter)
    : QProgressBar(parent), m_spinner(new Spinner(this)), m_color(QColor::fromRgba(theme::primary)),
      m_diameter(diameter) {
    setRange(0, 0);
    setTextVisible(false);
    setAccessibleName(tr("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner->setSpinning(true);
}

void BusyIndicator::setColor(const QColor &color) {
    m_color = color;
    update();
}

QSize BusyIndicator::sizeHint() const {
    return {m_diameter, m_diameter};
}

void BusyIndicator::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const qreal side = std::min(width(), height());
    const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    m_spinner->paint(painter, circle, m_color, std::max<qreal>(2, side / 9));
}
