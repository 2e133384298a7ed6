#pragma once

#include "widgets/avatar.h"

#include <QColor>
#include <QString>

// One row of a lead list, in words and colours: the delegate paints it and the
// model's cell texts read it out. The lists build it from a lead each time the row
// is drawn or read, so a row that depends on the clock is current whenever it is
// seen.
struct LeadListRow {
    AvatarLook avatar;
    QString name;
    // The label under the name, on a faded band of its colour.
    QString mark;
    QColor markColor;
    QString phone;
    QString location;
    // Only lists with an "UPDATED" column draw these.
    QString updated{};
    QColor updatedColor{};
    bool updatedEmphasised = false;
};

// One column of a lead list: what it holds, its title and its share of the width.
struct LeadListColumn {
    enum class Content { NameAndMark, Phone, Location, Updated };

    Content content;
    QString title;
    int widthShare;
};
