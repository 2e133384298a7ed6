#include "widgets/info_row.h"

#include "style/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int iconSize = 24;
constexpr int copyIconSize = 18;
constexpr qreal hoverTint = 0.05;
constexpr qreal pressedTint = 0.10;
constexpr qreal cornerRadius = 8;

QLabel *iconLabel(Icon icon, int size, qreal devicePixelRatio) {
    auto *label = new QLabel;
    label->setPixmap(
        tintedIcon(icon, QColor::fromRgba(theme::subdued)).pixmap(QSize(size, size), devicePixelRatio));
    label->setFixedSize(size, size);
    return label;
}

QLabel *textLabel(const QString &text, theme::TextRole role) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    theme::applyTextRole(label, role);
    // An empty value still takes its line, so the row keeps its height.
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

} // namespace

InfoRow::InfoRow(Icon icon, const QString &label, const QString &value, Handler onCopy, QWidget *parent)
    : QWidget(parent), m_label(label), m_value(value), m_onCopy(std::move(onCopy)) {
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(label, theme::TextRole::InfoLabel));
    texts->addWidget(textLabel(value, theme::TextRole::InfoValue));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    layout->addWidget(iconLabel(icon, iconSize, devicePixelRatioF()), 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);

    //: What screen readers say for a row: %1 is its label, %2 its value.
    setAccessibleName(tr("%1: %2").arg(label, value));
    if (isCopyable()) {
        layout->addWidget(iconLabel(Icon::Copy, copyIconSize, devicePixelRatioF()), 0, Qt::AlignVCenter);
        //: %1 is the row's label, such as "Mobile".
        setToolTip(tr("Copy %1").arg(label));
        setAccessibleDescription(toolTip());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
}

void InfoRow::addControl(QWidget *control) {
    auto *row = static_cast<QHBoxLayout *>(layout());
    // After the icon and the texts.
    row->insertWidget(2, control, 0, Qt::AlignVCenter);
}

void InfoRow::paintEvent(QPaintEvent *) {
    if (!isCopyable())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_pressed || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::withOpacity(theme::primary, m_pressed ? pressedTint : hoverTint));
        painter.drawRoundedRect(area, cornerRadius, cornerRadius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(theme::primary), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, cornerRadius, cornerRadius);
    }
}

void InfoRow::mousePressEvent(QMouseEvent *event) {
    if (!isCopyable() || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void InfoRow::mouseReleaseEvent(QMouseEvent *event) {
    if (!isCopyable() || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const bool clicked = std::exchange(m_pressed, false) && rect().contains(event->position().toPoint());
    update();
    if (clicked)
        m_onCopy();
}

void InfoRow::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (isCopyable() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        m_onCopy();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InfoRow::enterEvent(QEnterEvent *event) {
    update();
    QWidget::enterEvent(event);
}

void InfoRow::leaveEvent(QEvent *event) {
    update();
    QWidget::leaveEvent(event);
}
