#include "widgets/card.h"

Card::Card(QWidget *parent) : QFrame(parent) {
    // Without this the style sheet's background would not be painted for a subclass.
    setAttribute(Qt::WA_StyledBackground);
}
