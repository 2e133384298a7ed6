#pragma once

#include <QRgb>
#include <QStringView>

// The colours that tell leads and their actions apart at a glance.
namespace leadColours {

// The colour a lead's status label is drawn in: blue, green, orange, purple and red
// for the known codes (in any case), grey for any other text.
QRgb status(QStringView status);

// The colours of the six lead actions: their buttons and their dialogs' Submit.
namespace actions {
inline constexpr QRgb followUp = 0xFFFF9800;
inline constexpr QRgb converted = 0xFF4CAF50;
inline constexpr QRgb postponed = 0xFFF57C00;
inline constexpr QRgb fieldVisit = 0xFF2196F3;
inline constexpr QRgb senior = 0xFF9C27B0;
inline constexpr QRgb supervisor = 0xFF3F51B5;
} // namespace actions

} // namespace leadColours
