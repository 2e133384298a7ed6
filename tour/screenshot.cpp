#include "tour/screenshot.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// How many windows `window` is opened over: a picker over a dialog over the main
// window counts two.
int depthOf(const QWidget *window) {
    int depth = 0;
    for (const QWidget *over = window->parentWidget(); over; over = over->window()->parentWidget())
        ++depth;
    return depth;
}

// Whether `candidate` was opened over `window`, directly or over one of its dialogs.
bool opensOver(const QWidget *candidate, const QWidget &window) {
    for (const QWidget *over = candidate->parentWidget(); over; over = over->parentWidget())
        if (over == &window)
            return true;
    return false;
}

// Where `dialog` shows on `window`: where it is, or centred where the platform does
// not tell windows' positions.
QPoint placeOf(const QWidget &dialog, const QWidget &window) {
    const QRect frame(QPoint(0, 0), window.size());
    const QRect placed(dialog.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), dialog.size());
    if (frame.contains(placed))
        return placed.topLeft();
    return frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2);
}

} // namespace

QImage screenshotOf(QWidget &window) {
    QImage image = window.grab().toImage();
    QList<QWidget *> overWindow;
    for (QWidget *candidate : QApplication::topLevelWidgets())
        if (candidate->isVisible() && opensOver(candidate, window))
            overWindow.append(candidate);
    std::stable_sort(overWindow.begin(), overWindow.end(),
                     [](const QWidget *a, const QWidget *b) { return depthOf(a) < depthOf(b); });

    QPainter painter(&image);
    for (QWidget *dialog : overWindow) {
        const QPoint place = placeOf(*dialog, window);
        painter.drawPixmap(place, dialog->grab());
        painter.setPen(QColor(0, 0, 0, 60));
        painter.drawRect(QRect(place, dialog->size()).adjusted(0, 0, -1, -1));
    }
    return image;
}
