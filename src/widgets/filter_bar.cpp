#include "widgets/filter_bar.h"

#include "style/icons.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

FilterBar::FilterBar(const QString &hint, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit), m_count(new QLabel) {
    theme::styleField(m_edit);
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setClearButtonEnabled(true);
    m_edit->addAction(tintedIcon(Icon::Search, QColor::fromRgba(theme::subdued)), QLineEdit::LeadingPosition);
    connect(m_edit, &QLineEdit::textChanged, this, &FilterBar::textChanged);

    m_count->setTextFormat(Qt::PlainText);
    theme::applyTextRole(m_count, theme::TextRole::Muted);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_count);
}

QString FilterBar::text() const {
    return m_edit->text();
}

void FilterBar::setText(const QString &text) {
    m_edit->setText(text);
}

void FilterBar::focusField() {
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
}

void FilterBar::setCounts(int shown, int total) {
    const QLocale locale;
    //: How many rows of a list show: %1 of all %2, as in "12 of 340".
    m_count->setText(tr("%1 of %2").arg(locale.toString(shown), locale.toString(total)));
    m_count->setAccessibleName(m_count->text());
}

QString FilterBar::countText() const {
    return m_count->text();
}
