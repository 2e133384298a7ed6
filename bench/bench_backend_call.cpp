// Prints what one backend call costs against the in-process test server on
// loopback: GETs one after another share a kept connection; side by side each
// needs one of its own.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "support/await_task.h"
#include "support/test_https_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TestHttpsServer server;
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, R"({"leads":[]})"); });

    QElapsedTimer setup;
    setup.start();
    Backend backend(server.backendSettings());
    std::printf("Backend set-up (system roots + test CA): %.1f ms\n", double(setup.nsecsElapsed()) / 1e6);

    constexpr int calls = 50;
    QList<double> millis;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        awaitTask(backend.send(authorizedGet(u"token", "/api/mobile/leads/my-leads")));
        millis.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(millis.begin(), millis.end());
    std::printf("%d sequential calls: median %.2f ms, fastest %.2f ms, slowest %.2f ms\n", calls,
                millis[calls / 2], millis.first(), millis.last());

    QElapsedTimer together;
    together.start();
    std::vector<QCoro::Task<HttpResponse>> tasks;
    for (int i = 0; i < calls; ++i)
        tasks.push_back(backend.send(authorizedGet(u"token", "/api/mobile/leads/my-leads")));
    for (auto &task : tasks)
        awaitTask(std::move(task));
    std::printf("%d calls side by side: %.1f ms in all\n", calls, double(together.nsecsElapsed()) / 1e6);
    return 0;
}
