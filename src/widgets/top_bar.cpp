#include "widgets/top_bar.h"

#include "style/theme.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int barHeight = 64;
constexpr int edgePadding = 8;
constexpr int titleGap = 16;
constexpr int actionSpacing = 4;
constexpr int iconButtonSize = 44;
constexpr int iconSize = 24;

// The size a layout would give `widget`: its size hint within its own limits.
QSize effectiveSize(const QWidget *widget) {
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}
} // namespace

TopBar::TopBar(const QString &title, QWidget *parent) : QWidget(parent), m_title(new QLabel(title, this)) {
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    theme::applyTextRole(m_title, theme::TextRole::BarTitle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString TopBar::title() const {
    return m_title->text();
}

void TopBar::setTitle(const QString &title) {
    m_title->setText(title);
}

void TopBar::setLeading(QWidget *control) {
    delete m_leading;
    m_leading = control;
    control->setParent(this);
    control->show();
    arrange();
}

void TopBar::addTrailing(QWidget *action) {
    m_trailing.append(action);
    action->setParent(this);
    action->show();
    arrange();
}

QToolButton *TopBar::iconButton(Icon icon, const QString &toolTip, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setIcon(tintedIcon(icon, QColor::fromRgba(theme::onPrimary)));
    button->setIconSize({iconSize, iconSize});
    button->setFixedSize(iconButtonSize, iconButtonSize);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; }"
                                         "QToolButton:hover { background-color: rgba(255, 255, 255, 30); }"
                                         "QToolButton:pressed { background-color: rgba(255, 255, 255, 50); }")
                              .arg(iconButtonSize / 2));
    return button;
}

QSize TopBar::sizeHint() const {
    return {2 * sideWidth() + m_title->sizeHint().width() + 2 * titleGap, barHeight};
}

QSize TopBar::minimumSizeHint() const {
    return {2 * sideWidth(), barHeight};
}

void TopBar::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), QColor::fromRgba(theme::primary));
}

void TopBar::resizeEvent(QResizeEvent *) {
    arrange();
}

// The title is centred over the whole bar, not over the room the controls leave, so
// both sides reserve the width of the wider one.
int TopBar::sideWidth() const {
    int leading = m_leading ? effectiveSize(m_leading).width() : 0;
    int trailing = 0;
    for (const QWidget *action : m_trailing)
        trailing += effectiveSize(action).width() + actionSpacing;
    return edgePadding + std::max(leading, trailing);
}

void TopBar::arrange() {
    auto centreVertically = [this](QWidget *widget, int x) {
        const QSize size = effectiveSize(widget);
        widget->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
    };
    if (m_leading)
        centreVertically(m_leading, edgePadding);
    int right = width() - edgePadding;
    for (auto it = m_trailing.crbegin(); it != m_trailing.crend(); ++it) {
        right -= effectiveSize(*it).width();
        centreVertically(*it, right);
        right -= actionSpacing;
    }
    const int side = sideWidth() + titleGap;
    m_title->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
}
