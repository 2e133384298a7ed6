#include "widgets/labelled_field.h"

#include "style/theme.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel *colouredLabel(const QString &text, QRgb color) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(palette);
    return label;
}

} // namespace

LabelledField::LabelledField(const QString &label, QWidget *editor, QWidget *parent)
    : QWidget(parent), m_label(colouredLabel(label, theme::onSurfaceVariant)), m_editor(editor),
      m_error(colouredLabel(QString(), theme::error)) {
    m_label->setBuddy(m_editor);
    m_editor->setAccessibleName(label);

    m_error->setWordWrap(true);
    QFont errorFont = m_error->font();
    errorFont.setPointSizeF(errorFont.pointSizeF() * 0.9);
    m_error->setFont(errorFont);
    m_error->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(m_editor);
    layout->addWidget(m_error);
}

QString LabelledField::label() const {
    return m_label->text();
}

void LabelledField::setErrorText(const QString &message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_editor->setAccessibleDescription(message);
    m_editor->setProperty("invalid", !message.isEmpty());
    // Style sheets read dynamic properties only when the widget is polished again.
    m_editor->style()->unpolish(m_editor);
    m_editor->style()->polish(m_editor);
}

QString LabelledField::errorText() const {
    return m_error->text();
}
