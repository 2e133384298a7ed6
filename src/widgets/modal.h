#pragma once

#include <QCoroTask>

#include <optional>

class QDialog;

// Opens `dialog` window-modal (without a nested event loop) and waits until it
// closes. Yields the dialog's result code, or nothing when the dialog was deleted
// before it closed (its parent screen was replaced meanwhile); the caller must
// then not touch the dialog or anything it belonged to.
QCoro::Task<std::optional<int>> showModal(QDialog *dialog);
