#include "util/excerpt.h"

QString excerpt(QStringView text) {
    if (text.size() <= excerptLength)
        return text.toString();
    // Never half of a character written as two code units.
    const qsizetype end = text.at(excerptLength - 1).isHighSurrogate() ? excerptLength - 1 : excerptLength;
    return text.first(end).toString() + QChar(0x2026);
}
