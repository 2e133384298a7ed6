// The record of one colleague at a work location, to whom a lead can be reassigned.
#include "answer_input.h"
#include "finding.h"
#include "services/backend_responses.h"
#include "services/lead_actions_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    readUnlessRefused([&] {
        return lead_actions::LocationUser::fromJson(jsonObjectFrom(jsonAnswerFromInput(data, size)));
    });
    return 0;
}
