#pragma once

#include "widgets/notifier.h"

#include <QList>

// Keeps every notification a screen asked to show, in order, for a test to read.
class RecordingNotifier : public Notifier {
public:
    void notify(const Notification &notification) override { shown.append(notification); }

    QList<Notification> shown;
};
