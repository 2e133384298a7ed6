#pragma once

#include "services/http_transport.h"
#include "services/transfer_policy.h"
#include "transport/curl_multi.h"

// The transport on libcurl: every request a CurlTransfer of its own, all of
// them run by one CurlMulti, which keeps the connections GETs may reuse.
class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(TransferPolicy policy);

    QCoro::Task<HttpResponse> send(QByteArray url, HttpRequest request, const QObject *owner) override;

private:
    TransferPolicy m_policy;
    CurlMulti m_multi;
};
