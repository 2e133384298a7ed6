/*
 * Wraps Qt's Fusion style to restyle tooltips through three overrides that have to agree on
 * painting, frame width and text room, and hands other questions on to the wrapped style.
 */
#include "style/program_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {

constexpr QMargins toolTipPadding(8, 4, 8, 4);

// A style may be asked without a widget, so null counts as no tooltip.
bool isToolTip(const QWidget *widget) {
    return widget && widget->windowType() == Qt::ToolTip;
}

} // namespace

// QProxyStyle takes ownership of the Fusion style.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const {
    // Returning here keeps the base style from painting its border.
    if (element == PE_PanelTipLabel) {
        painter->fillRect(option->rect, option->palette.toolTipBase());
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
    // No frame is painted, so none takes up room.
    if (metric == PM_ToolTipLabelFrameWidth)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect ProgramStyle::subElementRect(SubElement element, const QStyleOption *option,
                                   const QWidget *widget) const {
    // A tooltip is a label in a window of its own: its frame's contents are where its text goes.
    if (element == SE_ShapedFrameContents && isToolTip(widget))
        return option->rect.marginsRemoved(toolTipPadding);
    return QProxyStyle::subElementRect(element, option, widget);
}
