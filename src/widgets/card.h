#pragma once

#include <QColor>
#include <QFrame>

// A white panel with rounded corners and a thin outline, or a panel filled with a
// colour of its own and no outline.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);

    // Paints the card in `color`, without the outline.
    void fillWith(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    bool m_outlined = true;
};
