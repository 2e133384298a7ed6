// Prints the start-up rows of the bench table: the time from the program's
// process start to the first drawn frame of the sign-in screen and its peak
// resident memory by then, beside a bare Qt Widgets program that shows one
// label, built with the same flags; and, with a stored session, the time to
// the home screen drawn with both counts from the sandbox backend.
//   scripts/with-session build-bench/bench/bench_startup
#include "bench_table.h"
#include "providers/auth_provider.h"
#include "services/auth_service.h"
#include "services/backend.h"
#include "services/storage_service.h"
#include "support/await_task.h"
#include "support/sandbox_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

struct FirstFrame {
    double ms;
    double peakMiB;
};

qint64 steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Starts `program` with the probe preloaded, in the configuration folder
// `configHome`, and waits until it has drawn a widget of `screenClass`.
FirstFrame firstFrame(const QString &program, const QString &screenClass, const QString &configHome) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TOLVANE_FRAME_PROBE));
    environment.insert(QStringLiteral("TOLVANE_PROBE_FRAME_OF"), screenClass);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = steadyNanoseconds();
    process.start(program, {});
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("%s did not draw its %s within a minute", qPrintable(program), qPrintable(screenClass));
    qint64 frame = -1;
    double peakKiB = -1;
    for (const QByteArray &field : process.readAllStandardOutput().simplified().split(' ')) {
        if (field.startsWith("frame-ns="))
            frame = field.mid(9).toLongLong();
        else if (field.startsWith("peak-rss-kib="))
            peakKiB = field.mid(13).toDouble();
    }
    if (frame < 0 || peakKiB < 0)
        qFatal("%s ended without drawing its %s", qPrintable(program), qPrintable(screenClass));
    return {double(frame - started) / 1e6, peakKiB / 1024};
}

FirstFrame bareWindow(const QString &configHome) {
    return firstFrame(QStringLiteral(TOLVANE_BARE_WINDOW), QStringLiteral("QLabel"), configHome);
}

// The configuration that points the program at the sandbox backend, trusting its certificate.
void configureBackend(const QString &configHome, const SandboxBackend &sandbox) {
    QDir(configHome).mkpath(QStringLiteral("Tolvane"));
    QFile file(configHome + QStringLiteral("/Tolvane/telecaller.conf"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the configuration file");
    const BackendSettings settings = sandbox.settings();
    file.write("[backend]\napiBaseUrl=" + settings.apiBaseUrl.toUtf8() +
               "\nextraCaCertificates=" + settings.extraCaCertificatesFile.toUtf8() + '\n');
}

void printSignInRows(const QString &configHome) {
    const int runs = benchRuns(25);
    QList<double> peaks;
    QList<double> barePeaks;
    const AlternatedSamples samples = alternate(
        runs,
        [&] {
            const FirstFrame frame =
                firstFrame(QStringLiteral(TOLVANE_PROGRAM), QStringLiteral("LoginScreen"), configHome);
            peaks.append(frame.peakMiB);
            return frame.ms;
        },
        [&] {
            const FirstFrame frame = bareWindow(configHome);
            barePeaks.append(frame.peakMiB);
            return frame.ms;
        });
    const QString bare = QStringLiteral("bare Qt window with one label");
    printRow(ratioRow(QStringLiteral("start-up: process start to the sign-in screen drawn"),
                      median(samples.ours), bare, median(samples.reference), QStringLiteral("ms"), 1.25));
    const double above = median(peaks) - median(barePeaks);
    constexpr double maxAboveMiB = 15;
    printRow({QStringLiteral("start-up: peak resident memory by then"), mebibytes(median(peaks)),
              bare + QStringLiteral(": ") + mebibytes(median(barePeaks)), u'+' + mebibytes(above),
              QStringLiteral("<= +") + mebibytes(maxAboveMiB), above > maxAboveMiB});
}

void printStoredSessionRow(const QString &configHome) {
    SandboxBackend sandbox;
    if (!sandbox.isListening())
        qFatal("the sandbox backend did not start");
    configureBackend(configHome, sandbox);
    // The program's own session store, in the folder the program is started with.
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    Backend backend(sandbox.settings());
    AuthService authService(backend);
    StorageService storage;
    AuthProvider auth(storage, authService);
    awaitTask(auth.login(QStringLiteral("telecaller@tolvane.test"), QStringLiteral("demo1234")));

    const AlternatedSamples samples = alternate(
        benchRuns(9),
        [&] {
            return firstFrame(QStringLiteral(TOLVANE_PROGRAM), QStringLiteral("CountCard"), configHome).ms;
        },
        [&] { return bareWindow(configHome).ms; });
    printRow(ratioRow(QStringLiteral("start-up with a stored session: to the home screen drawn with both "
                                     "counts (sandbox backend)"),
                      median(samples.ours), QStringLiteral("bare Qt window with one label"),
                      median(samples.reference), QStringLiteral("ms")));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir signedOut;
    QTemporaryDir signedIn;
    printSignInRows(signedOut.path());
    printStoredSessionRow(signedIn.path());
    return 0;
}
