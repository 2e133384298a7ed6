#include "widgets/snack_bar.h"

#include "style/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int floatingMargin = 16;
constexpr qreal floatingRadius = 8;
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 14;

QAccessibleInterface *alertAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String(SnackBar::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

SnackBar::SnackBar(QWidget *parent) : QWidget(parent), m_label(new QLabel(this)) {
    [[maybe_unused]] static const bool accessibleAsAlert = [] {
        QAccessible::installFactory(alertAccessible);
        return true;
    }();

    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_expiry.setSingleShot(true);
    connect(&m_expiry, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
    hide();
}

void SnackBar::notify(const Notification &notification) {
    m_background = notification.background.value_or(QColor::fromRgba(theme::snackBar));
    m_floating = notification.floating;
    m_label->setText(notification.text);
    theme::applyTextRole(m_label, notification.background ? theme::TextRole::SnackBarTextOnColour
                                                          : theme::TextRole::SnackBarText);
    setAccessibleName(notification.text);

    place();
    raise();
    QWidget::show();
    update();
    m_expiry.start(notification.durationMs);

    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString SnackBar::text() const {
    return m_label->text();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    const qreal radius = m_floating ? floatingRadius : 0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

// A fixed bar spans the bottom edge; a floating one keeps its margin from the edges.
void SnackBar::place() {
    const QRect room = parentWidget()->rect();
    const int margin = m_floating ? floatingMargin : 0;
    const int width = room.width() - 2 * margin;
    const int labelWidth = std::max(0, width - 2 * horizontalPadding);
    const int labelHeight = m_label->heightForWidth(labelWidth);
    const int height = labelHeight + 2 * verticalPadding;
    setGeometry(margin, room.height() - margin - height, width, height);
    m_label->setGeometry(horizontalPadding, verticalPadding, labelWidth, labelHeight);
}
