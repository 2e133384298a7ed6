#include "transport/curl_transport.h"

#include "transport/curl_transfer.h"
#include "transport/transfer_failure.h"

#include <optional>

CurlTransport::CurlTransport(TransferPolicy policy) : m_policy(std::move(policy)) {}

QCoro::Task<HttpResponse> CurlTransport::send(QByteArray url, HttpRequest request, const QObject *owner) {
    const bool isRead = request.method == "GET";
    std::shared_ptr<CurlMulti> multi;
    std::optional<CurlTransfer> transfer;
    try {
        if (!m_multi)
            m_multi = std::make_shared<CurlMulti>();
        multi = m_multi;
        transfer.emplace(url, std::move(request), m_policy);
        multi->start(*transfer);
    } catch (const std::bad_alloc &) {
        throw TransferFailure(CurlTransfer::outOfMemoryText(), TransferFailure::Delivery::NotSent);
    }
    // Destroyed before the transfer: the owner's end can never reach a transfer that is gone.
    const QObject abandonment;
    if (owner && isRead)
        QObject::connect(owner, &QObject::destroyed, &abandonment, [&transfer] { transfer->abandon(); });
    co_return co_await transfer->completion();
}

void CurlTransport::closeKeptConnections() {
    m_multi.reset();
}
