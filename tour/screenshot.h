#pragma once

#include <QImage>

class QWidget;

// What the user sees of `window`: the window itself with every dialog and picker
// open over it drawn in place, the latest on top. Drawn by the widgets themselves,
// so it needs no window manager and works on any platform, offscreen included.
QImage screenshotOf(QWidget &window);
