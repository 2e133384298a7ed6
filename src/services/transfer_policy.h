#pragma once

#include <QByteArray>

#include <chrono>

// What every transfer to the backend is held to.
struct TransferPolicy {
    // A PEM file of CA certificates trusted besides the system's; empty for none.
    QByteArray extraCaCertificatesFile;
    // Nothing received or sent for this long fails the call.
    std::chrono::milliseconds inactivityLimit;
    // The whole call, connecting included, must end within this.
    std::chrono::milliseconds deadline;
    // The most answer bytes taken, counted after gzip or deflate decoding.
    qint64 answerSizeLimit;
};
