#pragma once

#include "services/backend_settings.h"
#include "services/http_exchange.h"
#include "services/http_message.h"
#include "util/error.h"

#include <QCoroTask>
#include <QSslConfiguration>

#include <chrono>
#include <optional>

// The program's HTTPS client. Each call is one request on a TLS connection of
// its own, sent exactly once, with exactly the headers it is given plus "Host"
// and "Content-Length": no cookies, redirects, retries, proxy or compression.
class Backend {
public:
    explicit Backend(const BackendSettings &settings);

    // Sends the request and yields the backend's answer, whatever its status.
    // Throws ConfigurationError for unusable settings (then nothing is sent),
    // RequestError for a request that cannot be sent, and TransportError when
    // no complete answer arrives: no connection, a failed TLS handshake, a
    // connection closed early, or a backend that fell silent.
    QCoro::Task<HttpResponse> send(HttpRequest request);

private:
    HttpEndpoint m_endpoint;
    QByteArray m_basePath;
    QSslConfiguration m_tls;
    std::chrono::milliseconds m_inactivityTimeout;
    std::optional<ConfigurationError> m_configurationError;
};
