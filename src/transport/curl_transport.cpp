#include "transport/curl_transport.h"

#include "transport/curl_transfer.h"

CurlTransport::CurlTransport(TransferPolicy policy) : m_policy(std::move(policy)) {}

QCoro::Task<HttpResponse> CurlTransport::send(QByteArray url, HttpRequest request) {
    CurlTransfer transfer(url, std::move(request), m_policy);
    m_multi.start(transfer);
    co_return co_await transfer.completion();
}
