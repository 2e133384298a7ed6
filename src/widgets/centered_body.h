#pragma once

#include <QWidget>

class QScrollArea;

// The widest the body of each kind of screen may grow.
namespace bodyWidth {
inline constexpr int list = 1440; // screens of lists and cards
inline constexpr int details = 1200;
inline constexpr int profile = 800;
inline constexpr int card = 500; // one card alone on its screen
} // namespace bodyWidth

// Holds one content widget, centred across the room it is given and as wide as that
// room allows, up to a maximum width. The content fills the height, or with
// `Qt::AlignVCenter` keeps its own height and is centred vertically too.
// Padding around the content is this widget's contents margins.
class CenteredBody : public QWidget {
    Q_OBJECT
public:
    CenteredBody(QWidget *content, int maxWidth, QWidget *parent = nullptr,
                 Qt::Alignment vertical = Qt::AlignTop);

    QWidget *content() const { return m_content; }

private:
    QWidget *m_content;
};

// `body` in a frameless scroll area that makes it as wide as the area and scrolls it
// vertically when it is taller. The area never takes the focus itself: Tab moves
// between the controls, and the area scrolls to the one that has the focus.
QScrollArea *scrollingBody(QWidget *body);
