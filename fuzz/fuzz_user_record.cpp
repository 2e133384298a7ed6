// The user record as the backend sends it, and its copy in the session file:
// a user the program has read must read back from that copy as the same user,
// or the next start would open another session than the one signed in.
#include "answer_input.h"
#include "finding.h"
#include "models/user_model.h"
#include "services/backend_responses.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto user =
        readUnlessRefused([&] { return User::fromJson(jsonObjectFrom(jsonAnswerFromInput(data, size))); });
    if (!user)
        return 0;
    const QJsonDocument stored = QJsonDocument::fromJson(user->toJson().bytes());
    require(stored.isObject(), "the stored user record is a JSON object");
    require(User::fromJson(stored.object()) == *user, "the stored user record reads back as the same user");
    user->roleDisplayName();
    return 0;
}
