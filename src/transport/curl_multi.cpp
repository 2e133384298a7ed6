#include "transport/curl_multi.h"

#include "transport/curl_transfer.h"
#include "transport/transfer_failure.h"
#include "transport/wiping_allocator.h"

#include <QSocketNotifier>

// The notifiers for one socket; each is on only while libcurl wants that direction.
struct CurlMulti::SocketWatch {
    SocketWatch(curl_socket_t socket, CurlMulti *multi)
        : read(socket, QSocketNotifier::Read), write(socket, QSocketNotifier::Write) {
        QObject::connect(&read, &QSocketNotifier::activated, multi,
                         [multi, socket] { multi->act(socket, CURL_CSELECT_IN); });
        QObject::connect(&write, &QSocketNotifier::activated, multi,
                         [multi, socket] { multi->act(socket, CURL_CSELECT_OUT); });
    }

    QSocketNotifier read;
    QSocketNotifier write;
};

CurlMulti::CurlMulti() {
    if (startLibcurlWipingMemory() != CURLE_OK)
        throw std::bad_alloc();
    m_handle = curl_multi_init();
    if (!m_handle) {
        curl_global_cleanup();
        throw std::bad_alloc();
    }
    curl_multi_setopt(m_handle, CURLMOPT_SOCKETFUNCTION, &CurlMulti::watchSocket);
    curl_multi_setopt(m_handle, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_handle, CURLMOPT_TIMERFUNCTION, &CurlMulti::scheduleTimeout);
    curl_multi_setopt(m_handle, CURLMOPT_TIMERDATA, this);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti() {
    for (CurlTransfer *transfer : std::set(m_transfers))
        remove(*transfer);
    // Closing the kept connections must not reach notifiers that are gone.
    curl_multi_setopt(m_handle, CURLMOPT_SOCKETFUNCTION, nullptr);
    m_watches.clear();
    m_retired.clear();
    curl_multi_cleanup(m_handle);
    curl_global_cleanup();
}

void CurlMulti::start(CurlTransfer &transfer) {
    m_transfers.insert(&transfer);
    transfer.attach(this);
    // libcurl answers through scheduleTimeout: the transfer begins from the event loop.
    if (const CURLMcode result = curl_multi_add_handle(m_handle, transfer.handle()); result != CURLM_OK) {
        m_transfers.erase(&transfer);
        transfer.attach(nullptr);
        throw TransferFailure(tr("Could not reach the backend: ") +
                                  QString::fromUtf8(curl_multi_strerror(result)),
                              TransferFailure::Delivery::NotSent);
    }
}

void CurlMulti::stop(CurlTransfer &transfer) {
    if (m_transfers.contains(&transfer))
        finish(transfer, CURLE_ABORTED_BY_CALLBACK);
}

void CurlMulti::remove(CurlTransfer &transfer) {
    m_transfers.erase(&transfer);
    curl_multi_remove_handle(m_handle, transfer.handle());
    transfer.attach(nullptr);
}

void CurlMulti::later(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

int CurlMulti::watchSocket(CURL *easy, curl_socket_t socket, int what, void *multi, void *) noexcept {
    try {
        static_cast<CurlMulti *>(multi)->updateWatch(socket, what);
    } catch (const std::bad_alloc &) {
        // libcurl, driven by its timer alone from now, ends the transfer at its next progress call.
        CurlTransfer *transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        // None for libcurl's own handle that closes connections.
        if (transfer)
            transfer->failForWantOfMemory();
    }
    return 0;
}

int CurlMulti::scheduleTimeout(CURLM *, long milliseconds, void *multi) noexcept {
    QTimer &timeout = static_cast<CurlMulti *>(multi)->m_timeout;
    try {
        if (milliseconds < 0)
            timeout.stop();
        else
            timeout.start(int(qMin(milliseconds, long(std::numeric_limits<int>::max()))));
    } catch (const std::bad_alloc &) {
        // libcurl then fails every transfer of this multi.
        return -1;
    }
    return 0;
}

void CurlMulti::updateWatch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
        // We may be inside this very notifier's signal: delete it from the event loop.
        if (auto found = m_watches.find(socket); found != m_watches.end()) {
            // Off first, whatever fails after: the socket's number may soon name another.
            found->second->read.setEnabled(false);
            found->second->write.setEnabled(false);
            m_retired.push_back(std::move(found->second));
            m_watches.erase(found);
            later([this] { m_retired.clear(); });
        }
        return;
    }
    std::unique_ptr<SocketWatch> &watch = m_watches[socket];
    if (!watch)
        watch = std::make_unique<SocketWatch>(socket, this);
    watch->read.setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    watch->write.setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlMulti::act(curl_socket_t socket, int events) {
    int running = 0;
    curl_multi_socket_action(m_handle, socket, events, &running);
    takeFinishedTransfers();
}

void CurlMulti::takeFinishedTransfers() {
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_handle, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        const CURLcode result = message->data.result;
        CurlTransfer *transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        finish(*transfer, result);
    }
}

void CurlMulti::finish(CurlTransfer &transfer, CURLcode result) {
    remove(transfer);
    // The waiting coroutine goes on from the event loop: not inside libcurl,
    // and not inside a signal of an object that it is about to destroy.
    if (const std::coroutine_handle<> waiter = transfer.finish(result))
        later([waiter] { waiter.resume(); });
}
