#pragma once

#include <QString>

// Passwords are kept as "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key in base64):
// a fresh random salt per password, never the password itself.
QString hashPassword(const QString &password);

// Constant-time comparison of the derived key. A malformed stored text never matches.
bool passwordMatches(const QString &password, const QString &storedHash);

// Spends the same work as a real check, so that an unknown e-mail address cannot be told
// apart from a wrong password by the time the answer takes.
void spendPasswordCheckTime(const QString &password);
