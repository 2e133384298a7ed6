#pragma once

// What every benchmark of the table shares: runs of a figure alternated with
// its reference, medians, and the table's rows. A benchmark prints its rows
// on stdout, one tab-separated line each; scripts/bench gathers the rows of
// every benchmark into one table. Anything else a benchmark says goes to stderr.

#include <QList>
#include <QString>

#include <functional>

// The samples of `runs` runs of ours and of the reference, taken in turn and
// each first in every other run, so that a machine that slows down or speeds up
// meanwhile weighs on both alike.
struct AlternatedSamples {
    QList<double> ours;
    QList<double> reference;
};
AlternatedSamples alternate(int runs, const std::function<double()> &ours,
                            const std::function<double()> &reference);

double median(QList<double> samples);

// How many runs each figure takes: TOLVANE_BENCH_RUNS, or `fallback`.
int benchRuns(int fallback);

// One row: what was measured, our median beside the reference's, how they
// compare, the budget, and whether the figure is over it.
struct BenchRow {
    QString figure;
    QString ours;
    QString reference;
    QString comparison;
    QString budget;
    bool missed = false;
};
void printRow(const BenchRow &row);

// A row whose budget is a largest ratio of ours to the reference; no budget
// when `maxRatio` is 0.
BenchRow ratioRow(const QString &figure, double ours, const QString &referenceName, double reference,
                  const QString &unit, double maxRatio = 0);

// Amounts as the table writes them.
QString millis(double ms);
QString mebibytes(double mib);
QString ratioText(double ratio);
// A whole number with thousands separators: 100,000.
QString count(qint64 number);

// The resident memory of this process, in MiB.
double residentMiB();
