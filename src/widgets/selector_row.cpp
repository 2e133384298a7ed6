#include "widgets/selector_row.h"

#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int rowIconSize = 24;
} // namespace

SelectorRow::SelectorRow(Icon icon, const QString &text, QWidget *parent)
    : PanelButton(QString(), PanelButton::Shape::Card, parent), m_text(new QLabel) {
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(tintedIcon(icon, QColor::fromRgba(theme::primary)).pixmap(rowIconSize));
    iconLabel->setFixedSize(rowIconSize, rowIconSize);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(iconLabel);
    layout->addWidget(m_text, 1);
    setRowText(text);
}

void SelectorRow::setRowText(const QString &text) {
    m_text->setText(text);
    // Not the button's own text: that would take an "&" for a keyboard shortcut.
    setAccessibleName(text);
}

QString SelectorRow::rowText() const {
    return m_text->text();
}
