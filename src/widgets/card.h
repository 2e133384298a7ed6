#pragma once

#include <QFrame>

// A white panel with rounded corners and a thin outline; its look comes from the
// application style sheet, which styles this class by name.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr) : QFrame(parent) {
        // Without this the style sheet's background would not be painted for a subclass.
        setAttribute(Qt::WA_StyledBackground);
    }
};
