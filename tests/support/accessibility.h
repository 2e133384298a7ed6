#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The name assistive technology gives `widget`.
inline QString accessibleNameOf(QWidget *widget) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The controls inside `root` (buttons and text entries that take the focus) that
// assistive technology could not name, each described by its class and object
// name. Buttons that never take the focus, such as a field's leading icon, are
// decorations, not controls. A root without any control is reported too, so that
// a check of the wrong widget cannot pass for want of anything to check.
inline QStringList unnamedControls(QWidget *root) {
    QStringList unnamed;
    int controls = 0;
    const auto check = [&](QWidget *control) {
        ++controls;
        if (accessibleNameOf(control).trimmed().isEmpty())
            unnamed.append(QString::fromLatin1(control->metaObject()->className()) + u' ' +
                           control->objectName());
    };
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->focusPolicy() != Qt::NoFocus)
            check(button);
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        check(edit);
    if (controls == 0)
        unnamed.append(QStringLiteral("(no controls at all)"));
    return unnamed;
}

// The names of the controls Tab walks through from `first` (focused here) until it
// comes back to it, or until `limit` steps; `first`'s window must be active.
inline QStringList tabOrderFrom(QWidget *first, int limit = 20) {
    first->setFocus(Qt::TabFocusReason);
    QStringList names{accessibleNameOf(first)};
    for (int step = 0; step < limit; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        names.append(accessibleNameOf(QApplication::focusWidget()));
    }
    return names;
}
