// What the program finds in the transport module by name, once it has loaded it.
#include "services/transport_module.h"
#include "transport/curl_transfer.h"
#include "transport/curl_transport.h"

extern "C" {

Q_DECL_EXPORT HttpTransport *tolvaneNewTransport(const TransferPolicy &policy) {
    return new CurlTransport(policy);
}

Q_DECL_EXPORT std::size_t tolvaneTransportCallsInFlight() {
    return CurlTransfer::liveCount();
}

static_assert(std::is_same_v<decltype(&tolvaneNewTransport), transportModule::NewTransport>);
static_assert(std::is_same_v<decltype(&tolvaneTransportCallsInFlight), transportModule::CallsInFlight>);
}
