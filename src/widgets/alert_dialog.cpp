#include "widgets/alert_dialog.h"

#include "style/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int padding = 24;
constexpr int narrowestWidth = 320;
} // namespace

AlertDialog::AlertDialog(const QString &title, QWidget *parent)
    : QDialog(parent), m_content(new QVBoxLayout), m_actions(new QHBoxLayout) {
    setWindowTitle(title);
    theme::fillBackground(this, 0xFFFFFFFF);
    setMinimumWidth(narrowestWidth);

    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    theme::applyTextRole(heading, theme::TextRole::DialogTitle);

    m_content->setSpacing(16);
    m_actions->setSpacing(8);
    m_actions->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addLayout(m_content);
    layout->addSpacing(8);
    layout->addLayout(m_actions);
}

void AlertDialog::addContent(QWidget *content) {
    m_content->addWidget(content);
}

void AlertDialog::addAction(QAbstractButton *action) {
    m_actions->addWidget(action);
}

void AlertDialog::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(QColor::fromRgba(theme::outlineVariant));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
