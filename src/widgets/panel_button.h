#pragma once

#include <QAbstractButton>
#include <QColor>

// A button whose face is made of the child widgets in its layout (icons, texts,
// figures). It paints only what a button adds to them: its background, a tint of
// its colour while hovered or pressed, and a focus ring. Its text is not drawn; it
// names the button for assistive technology.
class PanelButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Shape {
        Card, // a rounded panel washed with its tint and outlined in it
        Flat, // no background of its own, as a row inside a card
    };

    PanelButton(const QString &text, Shape shape, QWidget *parent = nullptr);

    // The colour of its wash and outline (as a card) and of the hover, press and
    // focus tints; the primary colour unless set.
    void setTint(const QColor &tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Shape m_shape;
    QColor m_tint;
};
