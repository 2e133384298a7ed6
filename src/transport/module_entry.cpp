// What the program finds in the transport module by name, once it has loaded it.
#include "services/transport_module.h"
#include "transport/curl_transfer.h"
#include "transport/curl_transport.h"

extern "C" {

// Nothing but a transport or none comes back: no exception crosses into the program.
Q_DECL_EXPORT HttpTransport *tolvaneNewTransport(const TransferPolicy &policy) noexcept {
    return new (std::nothrow) CurlTransport(policy);
}

Q_DECL_EXPORT std::size_t tolvaneTransportCallsInFlight() noexcept {
    return CurlTransfer::liveCount();
}

static_assert(std::is_same_v<decltype(&tolvaneNewTransport), transportModule::NewTransport>);
static_assert(std::is_same_v<decltype(&tolvaneTransportCallsInFlight), transportModule::CallsInFlight>);
}
