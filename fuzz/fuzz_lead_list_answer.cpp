// The backend's whole answer to the lead list query, status and content type
// included, read as the assigned and follow-up lists read it.
#include "answer_input.h"
#include "finding.h"
#include "services/http_message.h"
#include "services/lead_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto leads =
        readUnlessRefused([&] { return LeadService::leadsFromAnswer(answerFromInput(data, size)); });
    if (!leads)
        return 0;
    for (const Lead &lead : *leads) {
        isAssignedStatus(lead.status);
        isFollowUpStatus(lead.status);
    }
    return 0;
}
