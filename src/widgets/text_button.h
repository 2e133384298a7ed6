#pragma once

#include <QPushButton>

// A button that is only its text, in the primary colour, tinted on hover and press:
// the quieter choice beside a filled button, such as a dialog's "Cancel".
class TextButton : public QPushButton {
    Q_OBJECT
public:
    explicit TextButton(const QString &text, QWidget *parent = nullptr);
};
