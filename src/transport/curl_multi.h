#pragma once

#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CurlTransfer;
class QSocketNotifier;

// libcurl's multi interface driven by the Qt event loop: a socket notifier for
// each socket libcurl watches and one timer for the time-outs it asks for. No
// thread of ours and no nested loop. The multi handle keeps the connections
// that transfers leave open, so later transfers can reuse them, until it is
// destroyed. Throws std::bad_alloc when libcurl cannot start.
class CurlMulti : public QObject {
    Q_OBJECT
public:
    CurlMulti();
    ~CurlMulti() override;

    // Starts the transfer; it finishes from the event loop.
    void start(CurlTransfer &transfer);
    // Ends a running transfer before libcurl does (its failure is already set).
    void stop(CurlTransfer &transfer);
    // Takes a transfer out without finishing it, as when it is destroyed.
    void remove(CurlTransfer &transfer);

private:
    struct SocketWatch;

    // libcurl's callbacks: no exception may cross libcurl.
    static int watchSocket(CURL *easy, curl_socket_t socket, int what, void *multi,
                           void *socketData) noexcept;
    static int scheduleTimeout(CURLM *handle, long milliseconds, void *multi) noexcept;
    void updateWatch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void takeFinishedTransfers();
    void finish(CurlTransfer &transfer, CURLcode result);
    // Runs work from the event loop once the current event is handled, unless
    // this multi is gone by then.
    void later(std::function<void()> work);

    CURLM *m_handle;
    QTimer m_timeout;
    std::map<curl_socket_t, std::unique_ptr<SocketWatch>> m_watches;
    // Watches of closed sockets, deleted from the event loop.
    std::vector<std::unique_ptr<SocketWatch>> m_retired;
    std::set<CurlTransfer *> m_transfers;
};
