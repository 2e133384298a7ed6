#pragma once

#include "services/http_message.h"
#include "services/transfer_policy.h"
#include "transport/transfer_failure.h"

#include <QCoreApplication>
#include <QTimer>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <coroutine>
#include <memory>
#include <optional>

class CurlMulti;

// One request and its answer through libcurl. co_await on its completion()
// yields the answer or throws TransferFailure.
//
// A GET may go on a connection kept from an earlier call; libcurl retries it
// once on a fresh connection only when the kept one died before any answer
// byte came. Any other method goes on a fresh connection that is closed after
// it, so nothing can ever send it a second time. Only https is spoken, to the
// URL alone: no redirect is followed and no cookie kept.
class CurlTransfer {
    Q_DECLARE_TR_FUNCTIONS(CurlTransfer)

public:
    CurlTransfer(const QByteArray &url, HttpRequest request, const TransferPolicy &policy);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    // What co_await takes: the end of a transfer that CurlMulti runs.
    struct Completion {
        CurlTransfer &transfer;
        bool await_ready() const noexcept { return transfer.m_finished; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { transfer.m_waiter = waiter; }
        HttpResponse await_resume() const { return transfer.outcome(); }
    };
    Completion completion() { return {*this}; }

    // How many transfers exist, that is how many calls have not ended. Tests wait
    // for none before they take the backend away: a call still waiting then
    // would never be resumed.
    static std::size_t liveCount();
    // Why a call fails for want of memory.
    static QString outOfMemoryText();

    // For CurlMulti.
    CURL *handle() const { return m_handle.get(); }
    // Joined to a multi (which starts the inactivity clock), or taken out of it.
    void attach(CurlMulti *multi);
    // Takes libcurl's outcome (unless a limit of ours ended the transfer first)
    // and gives the coroutine to resume, if one waits.
    std::coroutine_handle<> finish(CURLcode result) noexcept;
    // A socket of this transfer could not be watched for want of memory.
    void failForWantOfMemory() noexcept { m_outOfMemory = true; }
    // Nobody waits for the answer any more: the transfer ends as soon as the answer
    // is known to be data (status 200), which is at once when its head is already
    // in. A refusal is read to its end.
    void abandon();

private:
    struct HandleCleanup {
        void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
    };
    struct HeaderListCleanup {
        void operator()(curl_slist *headers) const;
    };

    static CURLcode watchTlsAlerts(CURL *, void *context, void *);
    static void takeTlsEvent(const SSL *connection, int where, int alert);
    // Marks the TLS connection as read by this transfer, for takeTlsEvent.
    void claimTlsConnection();
    // libcurl framed the answer's body neither by a length nor by chunks: only
    // the connection's end ended it.
    bool answerRanUntilTheEnd() const;
    bool framedByChunks() const;
    // No exception may cross libcurl, which would be left inside the callback for
    // good: a failed allocation fails this transfer instead, with `failed`, the
    // value that tells libcurl to stop.
    template <typename Work> auto guarded(Work work, decltype(work()) failed) noexcept;
    static size_t takeHeader(char *bytes, size_t size, size_t count, void *transfer) noexcept;
    static size_t takeBody(char *bytes, size_t size, size_t count, void *transfer) noexcept;
    static int takeProgress(void *transfer, curl_off_t, curl_off_t received, curl_off_t,
                            curl_off_t sent) noexcept;
    size_t readHeader(QByteArrayView line);
    size_t readBody(QByteArrayView bytes);
    template <typename Value> void set(CURLoption option, Value value);
    void setMethodAndBody(const HttpRequest &request);
    // False, with the failure set, for a second Content-Length that differs.
    bool takeContentLength(QByteArrayView headerLine);
    void forgetRequestHeaders();
    void giveUpAfterSilence();
    // The head of the final answer is in, with status 200.
    bool answersWithData() const;
    // Ends an abandoned transfer that answersWithData(); false when it goes on.
    bool endIfAbandoned();
    // The answer, or why there is none; throws std::bad_alloc.
    void takeOutcome(CURLcode result);
    QString failureText(CURLcode result) const;
    // Whether the whole request left, from libcurl's own counts of what it wrote.
    TransferFailure::Delivery delivery() const;
    HttpResponse outcome() const;

    std::unique_ptr<CURL, HandleCleanup> m_handle;
    std::unique_ptr<curl_slist, HeaderListCleanup> m_requestHeaders;
    TransferPolicy m_policy;
    CurlMulti *m_multi = nullptr;
    QTimer m_inactivity;
    curl_off_t m_bytesMoved = 0;
    quintptr m_id;
    bool m_headComplete = false;
    bool m_tlsClosedCleanly = false;
    bool m_abandoned = false;
    // Set where an allocation failed, which leaves no memory to spare for a text.
    bool m_outOfMemory = false;
    // The first Content-Length of the answer, to refuse a second that differs.
    std::optional<QByteArray> m_contentLength;
    QByteArray m_body;
    char m_errorText[CURL_ERROR_SIZE] = {};
    std::optional<QString> m_failure;
    TransferFailure::Delivery m_delivery = TransferFailure::Delivery::MaybeReceived;
    curl_off_t m_bodySize = 0;
    std::optional<HttpResponse> m_response;
    bool m_finished = false;
    std::coroutine_handle<> m_waiter;
};
