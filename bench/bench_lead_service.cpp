// Prints what a long my-leads answer costs through LeadService against the
// in-process test server on loopback: the whole call, where its time goes,
// and the heap the list of leads holds afterwards.
#include "generated_leads.h"
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/lead_service.h"
#include "support/await_task.h"
#include "support/test_https_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <malloc.h>

namespace {

constexpr int leadCount = 100'000;

// Bytes of the heap in use, from the C library's own count.
double heapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

template <typename Work> auto timed(const char *what, Work work) {
    QElapsedTimer timer;
    timer.start();
    auto result = work();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-48s %8.1f ms, %6.2f µs per lead\n", what, ms, ms * 1000.0 / leadCount);
    return result;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const HttpResponse answer{200, "application/json", generatedLeadsAnswer(leadCount)};
    std::printf("my-leads answer: %d leads, %.1f MB of JSON\n", leadCount, double(answer.body.size()) / 1e6);

    TestHttpsServer server;
    server.setHandler(
        [&answer](const RecordedRequest &) { return ScriptedResponse::json(answer.status, answer.body); });
    Backend backend(server.backendSettings());
    LeadService service(backend);

    // The machine is shared, so each whole call runs three times.
    const double heapBefore = heapMegabytes();
    QList<Lead> leads;
    for (int run = 0; run < 3; ++run)
        leads = timed("getMyLeads, whole call", [&] { return awaitTask(service.getMyLeads(u"t"_qs)); });
    const double held = heapMegabytes() - heapBefore;
    std::printf("heap held by the %lld leads: %.1f MB, %.0f bytes per lead\n", qlonglong(leads.size()), held,
                held * 1024 * 1024 / double(leads.size()));

    timed("  its parts: the exchange (TLS, HTTP framing)",
          [&] { return awaitTask(backend.send(authorizedGet(u"t", "/api/mobile/leads/my-leads"))); });
    timed("  its parts: the answer's bytes to leads", [&] { return LeadService::leadsFromAnswer(answer); });
    timed("getAssignedLeads, whole call", [&] { return awaitTask(service.getAssignedLeads(u"t"_qs)); });
    timed("getFollowUpLeads, whole call", [&] { return awaitTask(service.getFollowUpLeads(u"t"_qs)); });
    return 0;
}
