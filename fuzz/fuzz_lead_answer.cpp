// The backend's whole answer to the query for one lead, status and content
// type included.
#include "answer_input.h"
#include "finding.h"
#include "services/http_message.h"
#include "services/lead_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    readUnlessRefused([&] { return LeadService::leadFromAnswer(answerFromInput(data, size)); });
    return 0;
}
