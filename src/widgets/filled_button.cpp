#include "widgets/filled_button.h"

#include "style/theme.h"
#include "widgets/spinner.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr qreal busyCircleDiameter = 20;
constexpr qreal busyCircleStroke = 2.5;
} // namespace

FilledButton::FilledButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent), m_spinner(new Spinner(this)) {
    setCursor(Qt::PointingHandCursor);
    setIconSize({18, 18});
    setColor(QColor::fromRgba(theme::primary));
}

void FilledButton::setColor(const QColor &color) {
    m_color = color;
    setStyleSheet(theme::filledButtonStyleSheet(color));
}

void FilledButton::setBusy(bool busy) {
    m_spinner->setSpinning(busy);
    update();
}

bool FilledButton::isBusy() const {
    return m_spinner->isSpinning();
}

void FilledButton::paintEvent(QPaintEvent *event) {
    if (!isBusy()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRectF circle(0, 0, busyCircleDiameter, busyCircleDiameter);
    circle.moveCenter(QRectF(rect()).center());
    m_spinner->paint(painter, circle, Qt::white, busyCircleStroke);
}
