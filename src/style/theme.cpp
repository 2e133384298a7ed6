/*
 * Turns the theme's colour constants into what Qt widgets take: a palette, scaled fonts and style
 * sheet strings. apply sets the application-wide base, and the other functions restyle single
 * widgets on top of it. Text roles go through the widget's own font and palette, while fields,
 * buttons and list headers get style sheets. apply belongs before any text role is given, because
 * a role scales the font size the widget has at that moment.
 */
#include "style/theme.h"

#include "style/program_style.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QWidget>

namespace theme {

namespace {

// This overload hides theme::css inside the unnamed namespace, so callers here that hold a QColor
// have to write theme::css. fromRgba keeps the alpha, which QColor's plain QRgb constructor drops.
QString css(QRgb color) {
    return theme::css(QColor::fromRgba(color));
}

// `color` with `amount` (0 to 1) of `overlay` laid over it, as a state layer does.
QColor blend(const QColor &color, const QColor &overlay, qreal amount) {
    // Each channel moves by amount towards the overlay: 0.08 of white over #1976D2 takes red from
    // 25 to 25 + 230 * 0.08 = 43.4, rounded to 43, and gives #2B81D6. Alpha is left out, so the
    // result is opaque.
    auto mix = [amount](int from, int to) { return qRound(from + (to - from) * amount); };
    return QColor(mix(color.red(), overlay.red()), mix(color.green(), overlay.green()),
                  mix(color.blue(), overlay.blue()));
}

constexpr qreal disabledTextOpacity = 0.38;

// An empty weight or colour means that the widget keeps its own.
struct TextLook {
    qreal scale = 1;
    std::optional<QFont::Weight> weight;
    std::optional<QRgb> color;
};

TextLook textLook(TextRole role) {
    switch (role) {
    case TextRole::Title:
        return {2, QFont::Bold, primary};
    case TextRole::Muted:
        return {1, {}, onSurfaceVariant};
    case TextRole::Heading:
        return {1.6, QFont::Bold, {}};
    case TextRole::SectionHeading:
        return {1.15, QFont::Bold, {}};
    case TextRole::BarTitle:
        return {1.5, QFont::Medium, onPrimary};
    case TextRole::DialogTitle:
        return {1.4, {}, onSurface};
    case TextRole::EmptyState:
        return {1.3, {}, neutral};
    case TextRole::NotFound:
        return {1, {}, subdued};
    case TextRole::LoadFailure:
        return {1, {}, failure};
    case TextRole::FieldError:
        return {0.9, {}, error};
    case TextRole::InfoLabel:
        return {0.85, {}, subdued};
    case TextRole::InfoValue:
        return {1.08, {}, {}};
    case TextRole::Count:
        return {2.6, QFont::Bold, {}};
    case TextRole::CountLabel:
        return {1.15, QFont::Medium, {}};
    case TextRole::Greeting:
        return {1.6, QFont::Bold, onPrimary};
    case TextRole::GreetingName:
        return {1.25, QFont::Medium, onPrimary};
    case TextRole::GreetingRole:
        return {1, QFont::Normal, primaryContainer};
    case TextRole::GreetingDate:
        return {0.95, QFont::Normal, primaryContainer};
    case TextRole::ProfileEmail:
        return {1.05, QFont::Normal, onSurfaceVariant};
    case TextRole::ProfileLabel:
        return {0.9, QFont::Normal, onSurfaceVariant};
    case TextRole::ProfileValue:
        return {1.05, QFont::Medium, onSurface};
    case TextRole::SnackBarText:
        return {1, {}, snackBarText};
    case TextRole::SnackBarTextOnColour:
        return {1, {}, 0xFFFFFFFF};
    }
    // Every TextRole returns above; without a default case the compiler can warn when a new one is
    // not handled.
    Q_UNREACHABLE();
}

} // namespace

void applyTextRole(QWidget *widget, TextRole role, std::optional<QColor> color) {
    const TextLook look = textLook(role);
    if (look.scale != 1 || look.weight) {
        QFont font = widget->font();
        // At apply's 10.5 points a Title becomes 21. The font has to be sized in points:
        // pointSizeF gives -1 for one sized in pixels.
        font.setPointSizeF(font.pointSizeF() * look.scale);
        if (look.weight)
            font.setWeight(*look.weight);
        widget->setFont(font);
    }
    if (!color && look.color)
        color = QColor::fromRgba(*look.color);
    if (color) {
        QPalette palette = widget->palette();
        // Set for all colour groups, so the text keeps this colour when the widget is disabled.
        palette.setColor(QPalette::WindowText, *color);
        widget->setPalette(palette);
    }
}

QString css(const QColor &color) {
    // HexRgb leaves out the alpha, so a translucent colour is spelled out with its alpha from 0 to
    // 255: primary at 0.08 becomes rgba(25, 118, 210, 20).
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

void fillBackground(QWidget *widget, QRgb color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    widget->setPalette(palette);
    // Without this, a child widget lets its parent's background show instead of painting its
    // Window colour.
    widget->setAutoFillBackground(true);
}

QColor withOpacity(QRgb color, qreal opacity) {
    QColor result = QColor::fromRgba(color);
    result.setAlphaF(opacity);
    return result;
}

QPalette palette() {
    QPalette result;
    auto set = [&result](QPalette::ColorRole role, QRgb color) {
        result.setColor(role, QColor::fromRgba(color));
    };
    set(QPalette::Window, surface);
    set(QPalette::WindowText, onSurface);
    set(QPalette::Base, 0xFFFFFFFF);
    set(QPalette::AlternateBase, 0xFFF5F5F5);
    set(QPalette::Text, onSurface);
    set(QPalette::PlaceholderText, onSurfaceVariant);
    set(QPalette::Button, surface);
    set(QPalette::ButtonText, primary);
    set(QPalette::BrightText, onPrimary);
    set(QPalette::Highlight, primary);
    set(QPalette::HighlightedText, onPrimary);
    set(QPalette::Link, primary);
    set(QPalette::ToolTipBase, 0xFF616161);
    set(QPalette::ToolTipText, 0xFFFFFFFF);
    set(QPalette::Light, 0xFFFFFFFF);
    set(QPalette::Midlight, surfaceVariant);
    set(QPalette::Mid, outlineVariant);
    set(QPalette::Dark, outline);
    set(QPalette::Shadow, 0xFF000000);
    // This has to follow the calls above: setting a role without a group fills the disabled group
    // too and would overwrite the faded colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        result.setColor(QPalette::Disabled, role, withOpacity(onSurface, disabledTextOpacity));
    return result;
}

namespace {

// The 2px borders come with 1px less padding (2 + 8 = 1 + 9), so the text stays in place when the
// state changes. The focus, invalid and disabled rules weigh the same, so the later one wins: a
// focused invalid field shows the error colour. The first arg call fills %1 to %9, the second %10
// and %11.
QString fieldStyleSheet() {
    const QString fields = QStringLiteral("QLineEdit, QPlainTextEdit, QComboBox, QTimeEdit");
    // A state binds to a single selector, so it is repeated for each field type; written once
    // after the whole list, it would restrict only QTimeEdit.
    auto forEachField = [&fields](const QString &state) {
        QStringList selectors;
        for (const QString &field : fields.split(QStringLiteral(", ")))
            selectors << field + state;
        return selectors.join(QStringLiteral(", "));
    };
    // The style's own mask character differs between styles; hidden input always shows "•".
    return QStringLiteral(R"(
%1 {
    background-color: %2; color: %3; border: 1px solid %4; border-radius: 4px;
    padding: 9px 12px; selection-background-color: %5; selection-color: white;
}
QLineEdit { lineedit-password-character: 8226; }
%6 { border: 2px solid %5; padding: 8px 11px; }
%7 { border: 2px solid %8; padding: 8px 11px; }
%9 { color: %10; border-color: %11; }
QComboBox::drop-down { border: none; width: 32px; }
)")
        .arg(fields, css(fieldFill), css(onSurface), css(outline), css(primary),
             forEachField(QStringLiteral(":focus")), forEachField(QStringLiteral("[invalid=\"true\"]")),
             css(error), forEachField(QStringLiteral(":disabled")))
        .arg(theme::css(withOpacity(onSurface, disabledTextOpacity)), css(outlineVariant));
}

// A pressed button is usually hovered too, so the pressed rule has to come after the hover rule to
// win. The tints are translucent and let the surface behind show through.
QString textButtonStyleSheet() {
    return QStringLiteral(R"(
QPushButton {
    background-color: transparent; color: %1; border: none; border-radius: 8px;
    padding: 10px 16px; font-weight: 600;
}
QPushButton:hover { background-color: %2; }
QPushButton:pressed { background-color: %3; }
QPushButton:disabled { color: %4; }
)")
        .arg(css(primary), theme::css(withOpacity(primary, 0.08)), theme::css(withOpacity(primary, 0.12)),
             theme::css(withOpacity(onSurface, disabledTextOpacity)));
}

QString listHeaderStyleSheet() {
    return QStringLiteral("QHeaderView::section { background-color: #F5F5F5; color: %1; border: none; "
                          "padding: 10px 16px; font-weight: 600; }")
        .arg(css(onSurfaceVariant));
}

} // namespace

// Qt does not re-evaluate property selectors by itself: after "invalid" changes, the field has to
// be polished again for its border to follow.
void styleField(QWidget *field) {
    // Built once, on the first call, since its colours are constants.
    static const QString sheet = fieldStyleSheet();
    field->setStyleSheet(sheet);
}

void styleTextButton(QPushButton *button) {
    static const QString sheet = textButtonStyleSheet();
    button->setStyleSheet(sheet);
}

void styleListHeader(QHeaderView *header) {
    static const QString sheet = listHeaderStyleSheet();
    header->setStyleSheet(sheet);
}

// Depends on the colour given, so it is built anew for each call.
QString filledButtonStyleSheet(const QColor &color) {
    const QColor white(Qt::white);
    return QStringLiteral(R"(
QPushButton {
    background-color: %1; color: white; border: none; border-radius: 8px;
    padding: 10px 24px; font-weight: 600;
}
QPushButton:hover { background-color: %2; }
QPushButton:pressed { background-color: %3; }
QPushButton:disabled { background-color: %4; color: white; }
)")
        .arg(css(color), css(blend(color, white, 0.08)), css(blend(color, white, 0.16)),
             css(blend(color, white, 0.4)));
}

// The palette is set after the style so that it stands in place of the style's own. QApplication
// takes ownership of the style.
void apply() {
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(palette());
    QFont font = QApplication::font();
    font.setPointSizeF(10.5);
    QApplication::setFont(font);
}

} // namespace theme
