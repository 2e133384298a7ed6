#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

// The program's one light theme, built from the seed colour 0xFF1976D2: the other
// colours are tones of the seed's hue, as a tonal colour scheme derives them.
namespace theme {

inline constexpr QRgb seed = 0xFF1976D2;
inline constexpr QRgb primary = seed;
inline constexpr QRgb onPrimary = 0xFFFFFFFF;
inline constexpr QRgb primaryContainer = 0xFFD3E4FF;
inline constexpr QRgb secondary = 0xFF535F70;
inline constexpr QRgb surface = 0xFFFDFBFF;
inline constexpr QRgb surfaceVariant = 0xFFE0E2EC;
inline constexpr QRgb onSurface = 0xFF1A1C1E;
inline constexpr QRgb onSurfaceVariant = 0xFF44474E;
inline constexpr QRgb outline = 0xFF74777F;
inline constexpr QRgb outlineVariant = 0xFFC4C6CF;
inline constexpr QRgb error = 0xFFBA1A1A;
inline constexpr QRgb fieldFill = 0xFFFAFAFA;
inline constexpr QRgb snackBar = 0xFF2F3033;

// Notification colours the screens use.
inline constexpr QRgb success = 0xFF4CAF50;
inline constexpr QRgb failure = 0xFFF44336;
inline constexpr QRgb caution = 0xFFFF9800;

// The colours of the six lead actions: their buttons and their dialogs' Submit.
namespace actions {
inline constexpr QRgb followUp = 0xFFFF9800;
inline constexpr QRgb converted = 0xFF4CAF50;
inline constexpr QRgb postponed = 0xFFF57C00;
inline constexpr QRgb fieldVisit = 0xFF2196F3;
inline constexpr QRgb senior = 0xFF9C27B0;
inline constexpr QRgb supervisor = 0xFF3F51B5;
} // namespace actions

// `color` at `opacity` (0 to 1), for tints such as a status label's background.
QColor withOpacity(QRgb color, qreal opacity);

// `color` as a style sheet colour: "#rrggbb", or "rgba(r, g, b, a)" when translucent.
QString css(const QColor &color);

QPalette palette();
QString styleSheet();

// The look of a filled button in `color`: white text, rounded, with hover, pressed
// and disabled shades of the same colour.
QString filledButtonStyleSheet(const QColor &color);

// Applies style, palette and style sheet to the whole application (dialogs included).
void apply(QApplication &application);

} // namespace theme
