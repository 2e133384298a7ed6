#include "widgets/text_field.h"

#include "style/theme.h"

#include <QLineEdit>

namespace {

QLineEdit *hintedLineEdit(const QString &hint) {
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    return edit;
}

} // namespace

TextField::TextField(const QString &label, const QString &hint, QWidget *parent)
    : LabelledField(label, hintedLineEdit(hint), parent) {}

QLineEdit *TextField::lineEdit() const {
    return static_cast<QLineEdit *>(editor());
}

void TextField::setLeadingIcon(Icon icon) {
    lineEdit()->addAction(tintedIcon(icon, QColor::fromRgba(theme::onSurfaceVariant)),
                          QLineEdit::LeadingPosition);
}

void TextField::setInputHidden(bool hidden) {
    lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

QString TextField::text() const {
    return lineEdit()->text();
}
