#pragma once

#include "widgets/clipboard.h"

#include <QStringList>

// Keeps every text a screen put on the clipboard, in order, for a test to read.
class RecordingClipboard : public Clipboard {
public:
    void setText(const QString &text) override { copied.append(text); }

    QStringList copied;
};
