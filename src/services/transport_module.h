#pragma once

#include "services/http_transport.h"
#include "services/transfer_policy.h"
#include "services/transport_abi.h"

#include <QString>

#include <cstddef>
#include <memory>

// libcurl and the TLS libraries under it live in a module of the program's own,
// loaded at the first backend call. Linked into the program they would be
// loaded and bound before anything else, and slow the first screen down by
// several milliseconds, while the sign-in screen needs no network at all.
//
// The module lies at a fixed place relative to the program's executable, the
// same in the build tree and in an installation. It exports one function,
// named TOLVANE_TRANSPORT_ENTRY_NAME, that gives the table of plain functions
// of transport_abi.h for the version the program asks for.
namespace transportModule {

// Where the module is looked for.
QString path();

// The table of the module in `file`, of the version this program speaks. Throws
// ConfigurationError, naming the file and the reason, when the module cannot be
// loaded, has no entry point, or does not serve that version. The module stays
// loaded for as long as the process.
const TolvaneTransportTable &loadTable(const QString &file);

// A new transport held to `policy`. Loads the module on the first call; throws
// ConfigurationError as loadTable does when it cannot, and TransportError when
// memory ran out.
std::unique_ptr<HttpTransport> newTransport(const TransferPolicy &policy);

// How many calls of all transports have not ended yet; none before the module is loaded.
std::size_t callsInFlight();

} // namespace transportModule
