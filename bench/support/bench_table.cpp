/*
 * Turns timings into the lines of the bench table. Two callables are sampled in turn, each list of
 * samples shrinks to its median, and the two medians become a row of finished text, which is
 * printed at once. Amounts are formatted before the row is built, so printing only joins cells.
 */
#include "bench_table.h"

#include "process_status.h"

#include <QLocale>

#include <algorithm>
#include <cstdio>

AlternatedSamples alternate(int runs, const std::function<double()> &ours,
                            const std::function<double()> &reference) {
    AlternatedSamples samples;
    for (int run = 0; run < runs; ++run) {
        // Three runs go ours, reference, reference, ours, ours, reference.
        if (run % 2 == 0) {
            samples.ours.append(ours());
            samples.reference.append(reference());
        } else {
            samples.reference.append(reference());
            samples.ours.append(ours());
        }
    }
    return samples;
}

// Sorts its own copy, so the caller's samples keep their order. With an even count the two middle
// values are averaged: 4, 1, 3, 2 gives 2.5.
double median(QList<double> samples) {
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    return samples.size() % 2 ? samples.at(middle) : (samples.at(middle - 1) + samples.at(middle)) / 2;
}

int benchRuns(int fallback) {
    bool isNumber = false;
    const int runs = qEnvironmentVariableIntValue("TOLVANE_BENCH_RUNS", &isNumber);
    // An unset, non-numeric, zero or negative setting falls back.
    return isNumber && runs > 0 ? runs : fallback;
}

void printRow(const BenchRow &row) {
    const QStringList cells{row.figure,    row.ours,
                            row.reference, row.comparison,
                            row.budget,    row.missed ? QStringLiteral("budget missed") : QString()};
    std::printf("%s\n", qPrintable(cells.join(u'\t')));
    // Flushed row by row, so a later qFatal cannot lose rows already measured.
    std::fflush(stdout);
}

BenchRow ratioRow(const QString &figure, double ours, const QString &referenceName, double reference,
                  const QString &unit, double maxRatio) {
    // The unrounded ratio meets the budget: 50 against 40 is 1.25, which a budget of 1.25 still
    // allows.
    const double ratio = ours / reference;
    const auto amount = [&unit](double value) {
        return unit == u"ms" ? millis(value) : QString::number(value, 'f', 1) + u' ' + unit;
    };
    return {figure,
            amount(ours),
            referenceName + QStringLiteral(": ") + amount(reference),
            ratioText(ratio),
            maxRatio > 0 ? QStringLiteral("<= ") + ratioText(maxRatio) : QStringLiteral("-"),
            maxRatio > 0 && ratio > maxRatio};
}

QString millis(double ms) {
    return QString::number(ms, 'f', ms < 10 ? 1 : 0) + QStringLiteral(" ms");
}

QString mebibytes(double mib) {
    return QString::number(mib, 'f', 1) + QStringLiteral(" MiB");
}

QString ratioText(double ratio) {
    return QString::number(ratio, 'f', 2) + u'x';
}

QString count(qint64 number) {
    return QLocale(QLocale::English).toString(number);
}

double residentMiB() {
    return processStatusKiB("VmRSS") / 1024;
}
