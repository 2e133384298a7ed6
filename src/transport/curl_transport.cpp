#include "transport/curl_transport.h"

#include "transport/curl_transfer.h"
#include "util/error.h"

#include <optional>

CurlTransport::CurlTransport(TransferPolicy policy) : m_policy(std::move(policy)) {}

QCoro::Task<HttpResponse> CurlTransport::send(QByteArray url, HttpRequest request) {
    std::shared_ptr<CurlMulti> multi;
    std::optional<CurlTransfer> transfer;
    try {
        if (!m_multi)
            m_multi = std::make_shared<CurlMulti>();
        multi = m_multi;
        transfer.emplace(url, std::move(request), m_policy);
        multi->start(*transfer);
    } catch (const std::bad_alloc &) {
        throw TransportError(CurlTransfer::outOfMemoryText(), TransportError::Delivery::NotSent);
    }
    co_return co_await transfer->completion();
}

void CurlTransport::closeKeptConnections() {
    m_multi.reset();
}
