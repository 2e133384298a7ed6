#pragma once

#include <QStringView>
#include <QUrl>

#include <optional>

// The tel: link that calls `number` through the desktop's softphone or dialer:
// "tel:" and then only the number's digits, behind a "+" where the number starts
// with one. Blanks, dashes, dots, slashes and brackets between the digits are
// dropped, and digits of other scripts count as their value.
//
// None for what cannot be called as it stands: an empty number, or one with a
// letter or any other sign, for those are no number ("n/a", "98450 ext 12") or
// would ask the dialer for more than a call ("*", "#", the pause ","); one with a
// "+" anywhere but in front; and fewer than 3 or more than 15 digits, the bounds
// of a telephone number.
std::optional<QUrl> telLink(QStringView number);
