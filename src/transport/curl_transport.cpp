#include "transport/curl_transport.h"

#include "transport/curl_transfer.h"

CurlTransport::CurlTransport(TransferPolicy policy) : m_policy(std::move(policy)) {}

QCoro::Task<HttpResponse> CurlTransport::send(QByteArray url, HttpRequest request, const QObject *owner) {
    const bool isRead = request.method == "GET";
    CurlTransfer transfer(url, std::move(request), m_policy);
    // Destroyed before the transfer: the owner's end can never reach a transfer that is gone.
    const QObject abandonment;
    if (owner && isRead)
        QObject::connect(owner, &QObject::destroyed, &abandonment, [&transfer] { transfer.abandon(); });
    m_multi.start(transfer);
    co_return co_await transfer.completion();
}
