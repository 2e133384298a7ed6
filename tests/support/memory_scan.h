#pragma once

#include <QByteArray>
#include <QString>

// Looks for a secret in the process's own writable memory (every read-write
// mapping, read through /proc/self/mem), freed blocks included. The secret is
// held only masked, so that the needle is no copy of it.
class MaskedSecret {
public:
    // The bytes of `text` in Latin-1 (as the wire carries a token) or in UTF-16
    // (as QString holds it), masked; `text` itself is not kept.
    static MaskedSecret latin1(QStringView text);
    static MaskedSecret utf16(QStringView text);

    // Whether the secret's bytes occur anywhere in writable memory.
    bool inWritableMemory() const;

private:
    explicit MaskedSecret(QByteArray masked) : m_masked(std::move(masked)) {}

    QByteArray m_masked;
};
