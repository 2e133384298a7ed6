#pragma once

#include "services/http_transport.h"
#include "services/transfer_policy.h"

#include <QString>

#include <cstddef>
#include <memory>

// libcurl and the TLS libraries under it live in a module of the program's own,
// loaded at the first backend call. Linked into the program they would be
// loaded and bound before anything else, and slow the first screen down by
// several milliseconds, while the sign-in screen needs no network at all.
//
// The module lies at a fixed place relative to the program's executable, the
// same in the build tree and in an installation.
namespace transportModule {

// The functions the module exports, by the names "tolvaneNewTransport" and
// "tolvaneTransportCallsInFlight". Neither throws: an exception from the module
// stops at its boundary. A new transport is null when memory ran out.
using NewTransport = HttpTransport *(*)(const TransferPolicy &policy) noexcept;
using CallsInFlight = std::size_t (*)() noexcept;

// Where the module is looked for.
QString path();

// A new transport held to `policy`. Loads the module on the first call; throws
// ConfigurationError, naming the file and the loader's reason, when it cannot,
// and TransportError when memory ran out.
std::unique_ptr<HttpTransport> newTransport(const TransferPolicy &policy);

// How many calls of all transports have not ended yet; none before the module is loaded.
std::size_t callsInFlight();

} // namespace transportModule
