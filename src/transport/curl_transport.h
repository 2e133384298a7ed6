#pragma once

#include "services/http_message.h"
#include "services/transfer_policy.h"
#include "transport/curl_multi.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

#include <memory>

// The transport on libcurl: every request a CurlTransfer of its own, all of
// them run by one CurlMulti, which keeps the connections GETs may reuse.
class CurlTransport final {
public:
    explicit CurlTransport(TransferPolicy policy);

    // Sends the request to `url`, which holds its path and query, and yields the
    // answer, whatever its status. Throws TransferFailure when no complete answer
    // arrives. A GET whose `owner` (if any) is destroyed before its end is given
    // up once its answer turns out to be data (status 200); any other method
    // runs to its end.
    QCoro::Task<HttpResponse> send(QByteArray url, HttpRequest request, const QObject *owner);
    // Closes every connection kept for later calls, each once the calls still
    // running on it have ended; later calls open new ones.
    void closeKeptConnections();

private:
    TransferPolicy m_policy;
    // Made at the first call after none or after closeKeptConnections. Each call
    // shares its multi, so that a multi let go lives on, with its connections,
    // until the last call on it has ended.
    std::shared_ptr<CurlMulti> m_multi;
};
