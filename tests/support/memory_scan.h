#pragma once

#include <QByteArray>
#include <QString>

// Looks for a secret in the process's own writable memory (every read-write
// mapping, read through /proc/self/mem), freed blocks included. The secret is
// held only masked, so that the needle is no copy of it.
class MaskedSecret {
public:
    // The Latin-1 bytes of `text`, masked; `text` itself is not kept.
    explicit MaskedSecret(QStringView text);

    // Whether the secret's bytes occur anywhere in writable memory.
    bool inWritableMemory() const;

private:
    QByteArray m_masked;
};
