#include "widgets/labelled_field.h"

#include "style/theme.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &text, theme::TextRole role) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    theme::applyTextRole(label, role);
    return label;
}

} // namespace

LabelledField::LabelledField(const QString &label, QWidget *editor, QWidget *parent)
    : QWidget(parent), m_label(plainLabel(label, theme::TextRole::Muted)), m_editor(editor),
      m_error(plainLabel(QString(), theme::TextRole::FieldError)) {
    m_label->setBuddy(m_editor);
    m_editor->setAccessibleName(label);
    theme::styleField(m_editor);

    m_error->setWordWrap(true);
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
