/*
 * Supplies one signed-in telecaller in two forms, as JSON bytes and as a `User`, and a sign-in
 * answer built around the JSON. The two forms are written out separately, so a value changed in
 * one has to be changed in the other.
 */
#include "support/session_fixtures.h"

QByteArray telecallerUserJson() {
    return R"({"id":"U-7","email":"asha@tolvane.test","name":"Asha Rao","phone":"+91 98450 00007",)"
           R"("role":"TELECALLER","roleId":"R-3","workLocationId":"W-1",)"
           R"("workLocation":{"id":"W-1","name":"Pune Central"},"isActive":true})";
}

User telecallerUser() {
    return {QStringLiteral("U-7"),
            QStringLiteral("asha@tolvane.test"),
            QStringLiteral("Asha Rao"),
            QStringLiteral("+91 98450 00007"),
            QStringLiteral("TELECALLER"),
            QStringLiteral("R-3"),
            QStringLiteral("W-1"),
            WorkLocation{QStringLiteral("W-1"), QStringLiteral("Pune Central")},
            true};
}

QByteArray signInAnswer(const QByteArray &role) {
    QByteArray user = telecallerUserJson();
    // The quotes are part of the match, so only the whole role value is replaced. `role` goes in
    // unescaped and has to be plain text that is valid inside a JSON string.
    user.replace(QByteArray("\"TELECALLER\""), QByteArray('"' + role + '"'));
    return R"({"accessToken":"tok-42","user":)" + user + '}';
}
