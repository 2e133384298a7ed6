#pragma once

// Looks into a shown screen the way a user sees it: what is visible, which texts are
// on it. For screen suites, which link the user interface.

#include "support/accessibility.h"
#include "widgets/busy_indicator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

// Whether a progress indicator shows.
inline bool showsProgress(const QWidget &screen) {
    const QList<BusyIndicator *> indicators = screen.findChildren<BusyIndicator *>();
    return std::any_of(indicators.cbegin(), indicators.cend(),
                       [](const BusyIndicator *indicator) { return indicator->isVisible(); });
}

// Whether a label with exactly `text` shows.
inline bool showsText(const QWidget &screen, const QString &text) {
    const QList<QLabel *> labels = screen.findChildren<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(),
                       [&text](const QLabel *label) { return label->isVisible() && label->text() == text; });
}

// The button that assistive technology knows as `name`, or null. The name is the
// one screen readers hear: the accessible name where one is set, else the text.
inline QAbstractButton *buttonNamed(const QWidget &screen, const QString &name) {
    const QList<QAbstractButton *> buttons = screen.findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        if (accessibleNameOf(button) == name)
            return button;
    return nullptr;
}
