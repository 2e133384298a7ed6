#include "widgets/text_button.h"

#include "style/theme.h"

TextButton::TextButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {
    theme::styleTextButton(this);
}
