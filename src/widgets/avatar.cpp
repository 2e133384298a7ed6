#include "widgets/avatar.h"

#include "style/theme.h"

#include <QPainter>

namespace {
// The initial's height and the icon's size, as parts of the circle's diameter.
constexpr qreal initialScale = 0.42;
constexpr qreal iconScale = 0.55;
} // namespace

QString avatarInitial(const QString &name) {
    if (name.isEmpty())
        return QStringLiteral("?");
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

AvatarLook personAvatar(const QString &initial) {
    return {initial, QIcon(), QColor::fromRgba(theme::primary), QColor::fromRgba(theme::primaryContainer)};
}

void paintAvatar(QPainter &painter, const QRectF &square, const AvatarLook &look) {
    const qreal diameter = std::min(square.width(), square.height());
    const QRectF circle(square.center() - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.background);
    painter.drawEllipse(circle);
    if (!look.icon.isNull()) {
        const qreal side = diameter * iconScale;
        const QRectF iconRect(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        look.icon.paint(&painter, iconRect.toRect());
    } else {
        QFont font = painter.font();
        font.setPixelSize(std::max(1, qRound(diameter * initialScale)));
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(look.foreground);
        painter.drawText(circle, Qt::AlignCenter, look.initial);
    }
    painter.restore();
}

Avatar::Avatar(AvatarLook look, int diameter, QWidget *parent) : QWidget(parent), m_look(std::move(look)) {
    setFixedSize(diameter, diameter);
    setAccessibleName(m_look.initial);
}

void Avatar::setLook(AvatarLook look) {
    m_look = std::move(look);
    setAccessibleName(m_look.initial);
    update();
}

void Avatar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintAvatar(painter, rect(), m_look);
}
