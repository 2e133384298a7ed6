#pragma once

#include "services/backend_settings.h"
#include "services/http_message.h"
#include "services/http_transport.h"
#include "services/transfer_policy.h"
#include "util/error.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <memory>
#include <optional>

// The program's HTTPS client, on libcurl (in the transport module). Each call is one request with
// exactly the headers it is given, plus "Host", "Accept-Encoding" and the
// body's "Content-Length". GETs share kept connections (HTTP/2 where the
// backend offers it); every other method goes on a connection of its own and
// is sent exactly once. Proxies come from the environment (https_proxy,
// no_proxy); no cookies, no redirects.
class Backend {
    Q_DECLARE_TR_FUNCTIONS(Backend)

public:
    explicit Backend(const BackendSettings &settings);
    ~Backend();

    // Sends the request and yields the backend's answer, whatever its status.
    // Throws ConfigurationError for unusable settings (then nothing is sent),
    // RequestError for a request that cannot be sent, and TransportError when
    // no complete answer arrives: no connection, a failed TLS handshake, a
    // connection closed early, a backend that fell silent or took longer than
    // the deadline, or an answer larger than the size limit. A read started
    // inside a CallOwnerScope is given up as that says when its owner is destroyed.
    QCoro::Task<HttpResponse> send(HttpRequest request);
    // Closes the connections kept for later calls (see HttpTransport), which may
    // still hold what earlier requests carried, the access token among it.
    void closeKeptConnections();

private:
    // Scheme, host and port, and the base path without a trailing "/".
    QByteArray m_baseUrl;
    TransferPolicy m_policy;
    // Made at the first call, which loads the transport module.
    std::unique_ptr<HttpTransport> m_transport;
    std::optional<ConfigurationError> m_configurationError;
};
