#pragma once

#include <QString>

// Why a transfer got no complete answer. Thrown inside the module only: its
// entry table hands it to the program as a plain value (transport_abi.h).
struct TransferFailure {
    // Whether the backend may hold the request. `NotSent` only where the transfer
    // knows that no whole request left; an answer lost after that leaves the
    // outcome unknown.
    enum class Delivery { NotSent, MaybeReceived };

    explicit TransferFailure(QString text, Delivery delivery = Delivery::MaybeReceived)
        : message(std::move(text)), delivery(delivery) {}

    QString message;
    Delivery delivery;
};
