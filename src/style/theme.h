#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringView>

#include <optional>

class QHeaderView;
class QPushButton;
class QWidget;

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
inline constexpr QRgb snackBarText = 0xFFF2F0F4;
// A grey for labels and icons that stand back beside their values.
inline constexpr QRgb subdued = 0xFF757575;
// A lighter grey for what has nothing to tell: an empty list, an unknown status.
inline constexpr QRgb neutral = 0xFF9E9E9E;

// Notification colours the screens use.
inline constexpr QRgb success = 0xFF4CAF50;
inline constexpr QRgb failure = 0xFFF44336;
inline constexpr QRgb caution = 0xFFFF9800;

// The looks of the program's texts. Each scales the text's own font, may set its
// weight and may colour it; what a role leaves out, the text keeps from its parent.
enum class TextRole {
    Title,                // the name on the sign-in card
    Muted,                // a subtitle, a form field's label
    Heading,              // a screen's heading, the name a details screen is about
    SectionHeading,       // a part of a screen, such as "Contact Information"
    BarTitle,             // the top bar's title
    DialogTitle,          // a dialog's heading
    EmptyState,           // what an empty list says
    NotFound,             // what stands where a record could not be shown
    LoadFailure,          // why a dialog's choices could not be loaded
    FieldError,           // the problem under a form field
    InfoLabel,            // the label above one of a lead's values
    InfoValue,            // one of a lead's values
    Count,                // a card's figure, in its card's colour
    CountLabel,           // what a card counts
    Greeting,             // the profile's greeting, on the primary colour
    GreetingName,         // the user's name under the greeting
    GreetingRole,         // the user's role under the name
    GreetingDate,         // today's date under the role
    ProfileEmail,         // the user's email under the avatar
    ProfileLabel,         // what a profile row shows
    ProfileValue,         // a profile row's value, or an action row's title in its colour
    SnackBarText,         // a notification on the snack bar's own colour
    SnackBarTextOnColour, // a notification on a colour of its own
};

// Gives `widget` the look of `role`. A role that changes the font scales the font the
// widget has now, so it is given once, before the widget joins a parent of another
// font; a role that only colours may be given again. `color`, where given, takes the
// place of the role's own, for texts coloured by what they stand for.
void applyTextRole(QWidget *widget, TextRole role, std::optional<QColor> color = std::nullopt);

// Paints the whole of `widget` in `color` under whatever it holds.
void fillBackground(QWidget *widget, QRgb color);

// `color` at `opacity` (0 to 1), for tints such as a status label's background.
QColor withOpacity(QRgb color, qreal opacity);

// `color` as a style sheet colour: "#rrggbb", or "rgba(r, g, b, a)" when translucent.
QString css(const QColor &color);

QPalette palette();

// The looks the palette cannot give, each given to the widgets it is for rather than to
// the whole application: with an application style sheet, Qt polishes every widget
// through its style-sheet style, which made the sign-in screen take a sixth longer to
// appear.
//
// A text field (line edit, text area, combo box, time edit): filled, outlined and
// rounded, outlined in the primary colour with the focus, in the error colour while its
// "invalid" property is true, greyed when disabled.
void styleField(QWidget *field);
// A text button: primary text on nothing, tinted on hover and press.
void styleTextButton(QPushButton *button);
// A list's column titles: bold, muted, on light grey, without borders.
void styleListHeader(QHeaderView *header);

// The look of a filled button in `color`: white text, rounded, with hover, pressed
// and disabled shades of the same colour.
QString filledButtonStyleSheet(const QColor &color);

// Gives the whole application (dialogs included) the program's style, palette and font.
void apply();

} // namespace theme
