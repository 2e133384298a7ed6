// The record of one loan type a converted lead can be recorded with.
#include "answer_input.h"
#include "finding.h"
#include "services/backend_responses.h"
#include "services/lead_actions_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    readUnlessRefused(
        [&] { return lead_actions::LoanType::fromJson(jsonObjectFrom(jsonAnswerFromInput(data, size))); });
    return 0;
}
