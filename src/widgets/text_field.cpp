#include "widgets/text_field.h"

#include "app/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

TextField::TextField(const QString &label, const QString &hint, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(label)), m_edit(new QLineEdit), m_error(new QLabel) {
    m_edit->setPlaceholderText(hint);
    m_label->setBuddy(m_edit);
    m_edit->setAccessibleName(label);
    // The style's own mask character differs between styles; hidden input always shows "•".
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));

    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, QColor::fromRgba(theme::onSurfaceVariant));
    m_label->setPalette(labelPalette);

    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, QColor::fromRgba(theme::error));
    m_error->setPalette(errorPalette);
    QFont errorFont = m_error->font();
    errorFont.setPointSizeF(errorFont.pointSizeF() * 0.9);
    m_error->setFont(errorFont);
    m_error->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
}

void TextField::setLeadingIcon(Icon icon) {
    m_edit->addAction(tintedIcon(icon, QColor::fromRgba(theme::onSurfaceVariant)),
                      QLineEdit::LeadingPosition);
}

void TextField::setInputHidden(bool hidden) {
    m_edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

QString TextField::text() const {
    return m_edit->text();
}

void TextField::setErrorText(const QString &message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_edit->setAccessibleDescription(message);
    m_edit->setProperty("invalid", !message.isEmpty());
    // Style sheets read dynamic properties only when the widget is polished again.
    m_edit->style()->unpolish(m_edit);
    m_edit->style()->polish(m_edit);
}

QString TextField::errorText() const {
    return m_error->text();
}
