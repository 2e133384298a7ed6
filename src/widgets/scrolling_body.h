#pragma once

class QScrollArea;
class QWidget;

// `body` in a frameless scroll area that makes it as wide as the area and scrolls it
// vertically when it is taller. The area never takes the focus itself: Tab moves
// between the controls, and the area scrolls to the one that has the focus.
QScrollArea *scrollingBody(QWidget *body);
