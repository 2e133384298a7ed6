// Preloaded (LD_PRELOAD) into a program whose start the bench times, so that the
// program itself needs no hook. Once the application object exists it watches
// every paint: when a widget of the class TOLVANE_PROBE_FRAME_OF (or one inside
// it) has been painted and that frame has gone to the window, it prints
//   frame-ns=<steady clock> peak-rss-kib=<VmHWM>
// and ends the program. The steady clock is the one the bench reads before it
// starts the program, so the difference is the time from process start.
#include "support/process_status.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FrameProbe : public QObject {
public:
    explicit FrameProbe(QByteArray className) : QObject(qApp), m_className(std::move(className)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_seen && isWatched(watched)) {
            m_seen = true;
            // Queued, so that it runs once this frame has been flushed to the window.
            QTimer::singleShot(0, this, &FrameProbe::report);
        }
        return false;
    }

private:
    bool isWatched(QObject *object) const {
        for (; object; object = object->parent())
            if (object->inherits(m_className.constData()))
                return true;
        return false;
    }

    void report() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("frame-ns=%lld peak-rss-kib=%.0f\n",
                    static_cast<long long>(std::chrono::nanoseconds(now).count()), processStatusKiB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QByteArray m_className;
    bool m_seen = false;
};

void startProbe() {
    new FrameProbe(qgetenv("TOLVANE_PROBE_FRAME_OF"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
