#pragma once

#include <QProxyStyle>

// Fusion, with the program's tooltips: a flat dark grey panel (the palette's tooltip
// colours) without a border, the text 8 pixels in from the sides and 4 from the top
// and bottom.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
};
