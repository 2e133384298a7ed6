// One lead as the backend sends it, and the texts the screens derive from it.
#include "answer_input.h"
#include "finding.h"
#include "models/lead_model.h"
#include "services/backend_responses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto lead =
        readUnlessRefused([&] { return Lead::fromJson(jsonObjectFrom(jsonAnswerFromInput(data, size))); });
    if (!lead)
        return 0;
    lead->fullName();
    lead->statusDisplayName();
    isAssignedStatus(lead->status);
    isFollowUpStatus(lead->status);
    return 0;
}
