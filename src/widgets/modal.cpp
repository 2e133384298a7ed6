#include "widgets/modal.h"

#include <QCoroSignal>
#include <QDialog>

namespace {

// Turns "finished" and "destroyed" into one signal to wait for: a dialog that is
// deleted while open never finishes, and its waiter must still wake up.
class DialogOutcome : public QObject {
    Q_OBJECT
public:
    explicit DialogOutcome(QDialog *dialog) {
        connect(dialog, &QDialog::finished, this, [this](int result) { Q_EMIT decided(result); });
        connect(dialog, &QObject::destroyed, this, [this] { Q_EMIT decided(std::nullopt); });
    }

Q_SIGNALS:
    void decided(std::optional<int> result);
};

} // namespace

QCoro::Task<std::optional<int>> showModal(QDialog *dialog) {
    DialogOutcome outcome(dialog);
    dialog->open();
    co_return co_await qCoro(&outcome, &DialogOutcome::decided);
}

#include "modal.moc"
