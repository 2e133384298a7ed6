#pragma once

#include <QObject>
#include <QString>

// One notice of the desktop's own, shown outside the window (in the desktop's
// notification area, also while the window is hidden).
struct DesktopNotice {
    QString summary;
    QString body;
    // What clicking it does, as the desktop may offer it as a button.
    QString actionLabel;
};

// Shows notices on the desktop, one at a time. The program's reminders hold this
// interface so that tests can record what would have been shown and click it.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows `notice` in place of the one shown before, if that is still there.
    virtual void show(const DesktopNotice &notice) = 0;
    // Takes the notice shown away, if any.
    virtual void withdraw() = 0;

Q_SIGNALS:
    // The user clicked the notice shown last.
    void activated();
};
