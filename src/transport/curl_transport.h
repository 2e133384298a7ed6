#pragma once

#include "services/http_transport.h"
#include "services/transfer_policy.h"
#include "transport/curl_multi.h"

#include <memory>

// The transport on libcurl: every request a CurlTransfer of its own, all of
// them run by one CurlMulti, which keeps the connections GETs may reuse.
class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(TransferPolicy policy);

    QCoro::Task<HttpResponse> send(QByteArray url, HttpRequest request, const QObject *owner) override;
    void closeKeptConnections() override;

private:
    TransferPolicy m_policy;
    // Made at the first call after none or after closeKeptConnections. Each call
    // shares its multi, so that a multi let go lives on, with its connections,
    // until the last call on it has ended.
    std::shared_ptr<CurlMulti> m_multi;
};
