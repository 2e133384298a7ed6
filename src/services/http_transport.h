#pragma once

#include "services/http_message.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

// What carries `Backend`'s requests: libcurl, in the program's transport
// module (see transport_module.h). One transport keeps its connections for
// the calls after.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Sends the request to `url`, which holds its path and query, and yields the
    // answer, whatever its status. Throws TransportError when no complete
    // answer arrives. A GET whose `owner` (if any) is destroyed before its end is
    // given up once its answer turns out to be data (status 200), as
    // call_owner.h says; any other method runs to its end.
    virtual QCoro::Task<HttpResponse> send(QByteArray url, HttpRequest request, const QObject *owner) = 0;
    // Closes every connection kept for later calls, each once the calls still
    // running on it have ended; later calls open new ones.
    virtual void closeKeptConnections() = 0;
};
