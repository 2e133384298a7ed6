// The backend's whole answer to the lead list query, status and content type
// included, read as the assigned and follow-up lists read it. Property: reading
// it straight from its bytes gives what the strict reader alone gives, the same
// leads or a refusal in the same words.
#include "answer_input.h"
#include "finding.h"
#include "services/backend_responses.h"
#include "services/http_message.h"
#include "services/lead_service.h"

#include <variant>

namespace {

// The leads, or the text of the refusal.
template <typename Read> std::variant<QList<Lead>, QString> outcomeOf(Read read) {
    try {
        return read();
    } catch (const Error &error) {
        return error.text();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const HttpResponse answer = answerFromInput(data, size);
    const auto read = outcomeOf([&] { return LeadService::leadsFromAnswer(answer); });
    // Only the body of a 200 answer is read as a list.
    if (answer.status == 200)
        require(read == outcomeOf(
                            [&] { return answerReader(answer).requiredRecords(u"leads", &Lead::fromJson); }),
                "a lead list read from its bytes is what the strict reader reads");
    const auto *leads = std::get_if<QList<Lead>>(&read);
    if (!leads)
        return 0;
    for (const Lead &lead : *leads) {
        isAssignedStatus(lead.status);
        isFollowUpStatus(lead.status);
    }
    return 0;
}
