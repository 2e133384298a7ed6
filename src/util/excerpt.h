#pragma once

#include <QString>
#include <QStringView>

// Text from outside the program (a backend's reason, its page, a value it sent)
// as a message quotes it: whole when short, else its beginning and "…". A
// backend may send megabytes where a sentence belongs; a notification that
// quotes them whole can no longer be read, and draws slowly, if at all.
QString excerpt(QStringView text);

// The longest text that excerpt() quotes whole, in UTF-16 code units.
inline constexpr qsizetype excerptLength = 160;
