#include "widgets/scrolling_body.h"

#include <QScrollArea>

QScrollArea *scrollingBody(QWidget *body) {
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(body);
    return area;
}
