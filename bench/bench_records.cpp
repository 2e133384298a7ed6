// Prints the reading rows of the bench table: 10,000 and 100,000 generated
// leads read from the answer's bytes to Lead records, decoding included,
// beside QJsonDocument::fromJson alone on the same bytes; and the heap that
// the records of 100,000 leads hold, beside their JSON.
//   build-bench/bench/bench_records
#include "bench_table.h"
#include "generated_leads.h"
#include "services/http_message.h"
#include "services/lead_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double elapsedMs(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// The milliseconds `measure` gives, measured in a child forked for it: what
// one reading leaves in the C library's heap (free blocks, a raised threshold
// for mapping large blocks of their own) would otherwise slow or speed the
// readings after it, ours and Qt's alike.
template <typename Measure> double inChildProcess(Measure measure) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        qFatal("cannot make a pipe");
    const pid_t child = fork();
    if (child == 0) {
        const double ms = measure();
        _exit(write(pipeEnds[1], &ms, sizeof ms) == sizeof ms ? 0 : 1);
    }
    close(pipeEnds[1]);
    double ms = -1;
    const bool received = read(pipeEnds[0], &ms, sizeof ms) == sizeof ms;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("a measuring child failed");
    return ms;
}

// Milliseconds from the answer's bytes to its leads; the leads go afterwards, untimed.
double readingMs(const HttpResponse &answer, int leadCount) {
    QElapsedTimer timer;
    timer.start();
    const QList<Lead> leads = LeadService::leadsFromAnswer(answer);
    const double ms = elapsedMs(timer);
    if (leads.size() != leadCount)
        qFatal("read %lld leads instead of %d", qlonglong(leads.size()), leadCount);
    return ms;
}

// Milliseconds Qt's own parser takes for the same bytes; the document goes afterwards, untimed.
double parsingMs(const QByteArray &bytes) {
    QElapsedTimer timer;
    timer.start();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const double ms = elapsedMs(timer);
    if (!document.isObject())
        qFatal("the generated answer is not a JSON object");
    return ms;
}

void printReadingRow(int leadCount, int runs) {
    const HttpResponse answer{200, "application/json", generatedLeadsAnswer(leadCount)};
    const AlternatedSamples samples = alternate(
        runs, [&] { return inChildProcess([&] { return readingMs(answer, leadCount); }); },
        [&] { return inChildProcess([&] { return parsingMs(answer.body); }); });
    printRow(ratioRow(QStringLiteral("reading %1 leads: answer bytes to Lead records").arg(count(leadCount)),
                      median(samples.ours), QStringLiteral("QJsonDocument::fromJson alone"),
                      median(samples.reference), QStringLiteral("ms"), 1.0));
}

// Bytes of the heap in use, by the C library's own count.
double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void printMemoryRow(int leadCount) {
    const HttpResponse answer{200, "application/json", generatedLeadsAnswer(leadCount)};
    const double before = heapBytes();
    const QList<Lead> leads = LeadService::leadsFromAnswer(answer);
    const double perLead = (heapBytes() - before) / double(leads.size());
    const double jsonPerLead = double(answer.body.size()) / double(leads.size());
    const double ratio = perLead / jsonPerLead;
    constexpr double maxRatio = 2;
    printRow({QStringLiteral("memory held per lead (%1 leads read)").arg(count(leadCount)),
              QString::number(perLead, 'f', 0) + QStringLiteral(" B"),
              QStringLiteral("its JSON: ") + QString::number(jsonPerLead, 'f', 0) + QStringLiteral(" B"),
              ratioText(ratio), QStringLiteral("<= ") + ratioText(maxRatio), ratio > maxRatio});
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    printReadingRow(10'000, benchRuns(15));
    printReadingRow(100'000, benchRuns(7));
    printMemoryRow(100'000);
    return 0;
}
