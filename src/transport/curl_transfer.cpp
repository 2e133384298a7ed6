#include "transport/curl_transfer.h"

#include "transport/curl_multi.h"
#include "transport/transfer_failure.h"
#include "util/wipe.h"

#include <openssl/ssl.h>

#include <cstring>
#include <map>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

QString secondsText(std::chrono::milliseconds duration) {
    return QString::number(double(duration.count()) / 1000.0);
}

QString sizeText(qint64 bytes) {
    return bytes % mebibyte == 0 ? CurlTransfer::tr("%1 MiB").arg(bytes / mebibyte)
                                 : CurlTransfer::tr("%1 bytes").arg(bytes);
}

// The transfer reading on a TLS connection, by an id kept in the connection,
// since a kept connection outlives the transfers that use it in turn.
int transferIdIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

std::map<quintptr, CurlTransfer *> &liveTransfers() {
    static std::map<quintptr, CurlTransfer *> transfers;
    return transfers;
}

quintptr lastTransferId = 0;

// Whether the header line is of the named header, in any case.
bool isHeader(QByteArrayView line, QByteArrayView name) {
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

curl_slist *appended(curl_slist *list, const char *line) {
    curl_slist *longer = curl_slist_append(list, line);
    if (!longer)
        throw std::bad_alloc();
    return longer;
}

// The header goes into the list as one line, and our own copy of the line,
// which may hold the access token, is wiped.
curl_slist *appendedHeader(curl_slist *list, const QByteArray &name, const QByteArray &value) {
    QByteArray line;
    line.reserve(name.size() + 2 + value.size());
    line.append(name).append(": ").append(value);
    curl_slist *longer = curl_slist_append(list, line.constData());
    wipe(line);
    if (!longer)
        throw std::bad_alloc();
    return longer;
}

} // namespace

void CurlTransfer::HeaderListCleanup::operator()(curl_slist *headers) const {
    // The list holds the access token: wipe it before the memory goes back.
    for (curl_slist *node = headers; node; node = node->next)
        explicit_bzero(node->data, std::strlen(node->data));
    curl_slist_free_all(headers);
}

CurlTransfer::CurlTransfer(const QByteArray &url, HttpRequest request, const TransferPolicy &policy)
    : m_handle(curl_easy_init()), m_policy(policy), m_id(++lastTransferId) {
    if (!m_handle)
        throw TransferFailure(tr("Could not reach the backend: the HTTP library did not start"),
                              TransferFailure::Delivery::NotSent);
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_ERRORBUFFER, m_errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_URL, url.constData());
    // The path goes out byte for byte as the services encoded it.
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSL_CTX_FUNCTION, &CurlTransfer::watchTlsAlerts);
    // CAINFO replaces the system's bundle, while CAPATH keeps pointing at the
    // system's store: the extra certificates add to it.
    if (!m_policy.extraCaCertificatesFile.isEmpty())
        set(CURLOPT_CAINFO, m_policy.extraCaCertificatesFile.constData());
    // Our headers go to the backend only, never into a proxy's CONNECT; and the
    // proxy's answer to CONNECT is no answer from the backend (takeHeader).
    set(CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    set(CURLOPT_TIMEOUT_MS, long(m_policy.deadline.count()));
    // Catches an announced length at once; takeBody counts the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_policy.answerSizeLimit));
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::takeHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::takeBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::takeProgress);
    set(CURLOPT_XFERINFODATA, this);
    setMethodAndBody(request);

    // libcurl's own additions that we do not want: "Accept: */*", and
    // "Expect: 100-continue" before a larger body.
    curl_slist *headers = appended(nullptr, "Accept:");
    m_requestHeaders.reset(headers);
    headers = appended(headers, "Expect:");
    for (auto &[name, value] : request.headers) {
        headers = appendedHeader(headers, name, value);
        wipe(value);
    }
    set(CURLOPT_HTTPHEADER, m_requestHeaders.get());

    m_inactivity.setSingleShot(true);
    m_inactivity.setInterval(m_policy.inactivityLimit);
    m_inactivity.callOnTimeout([this] { giveUpAfterSilence(); });
    liveTransfers().emplace(m_id, this);
}

std::size_t CurlTransfer::liveCount() {
    return liveTransfers().size();
}

QString CurlTransfer::outOfMemoryText() {
    return tr("There was not enough memory for the call to the backend");
}

CurlTransfer::~CurlTransfer() {
    liveTransfers().erase(m_id);
    if (m_multi)
        m_multi->remove(*this);
}

void CurlTransfer::setMethodAndBody(const HttpRequest &request) {
    if (request.method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
        return;
    }
    // A connection of its own that nobody reuses: libcurl resends a request
    // whose reused connection died, and that must never happen to an action.
    set(CURLOPT_FRESH_CONNECT, 1L);
    set(CURLOPT_FORBID_REUSE, 1L);
    set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    if (request.body) {
        m_bodySize = curl_off_t(request.body->size());
        set(CURLOPT_POSTFIELDSIZE_LARGE, m_bodySize);
        set(CURLOPT_COPYPOSTFIELDS, request.body->constData());
    }
    if (request.method != "POST" || !request.body)
        set(CURLOPT_CUSTOMREQUEST, request.method.constData());
}

template <typename Value> void CurlTransfer::set(CURLoption option, Value value) {
    const CURLcode result = curl_easy_setopt(m_handle.get(), option, value);
    if (result != CURLE_OK)
        throw TransferFailure(tr("Could not reach the backend: the HTTP library refused a setting: ") +
                                  QString::fromUtf8(curl_easy_strerror(result)),
                              TransferFailure::Delivery::NotSent);
}

void CurlTransfer::attach(CurlMulti *multi) {
    m_multi = multi;
    if (multi)
        m_inactivity.start();
    else
        m_inactivity.stop();
}

CURLcode CurlTransfer::watchTlsAlerts(CURL *, void *context, void *) {
    SSL_CTX_set_info_callback(static_cast<SSL_CTX *>(context), &CurlTransfer::takeTlsEvent);
    return CURLE_OK;
}

void CurlTransfer::takeTlsEvent(const SSL *connection, int where, int alert) {
    if ((where & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (alert & 0xff) != SSL_AD_CLOSE_NOTIFY)
        return;
    const auto id = quintptr(SSL_get_ex_data(connection, transferIdIndex()));
    if (const auto found = liveTransfers().find(id); found != liveTransfers().end())
        found->second->m_tlsClosedCleanly = true;
}

void CurlTransfer::claimTlsConnection() {
    curl_tlssessioninfo *tls = nullptr;
    curl_easy_getinfo(m_handle.get(), CURLINFO_TLS_SSL_PTR, &tls);
    if (tls && tls->backend == CURLSSLBACKEND_OPENSSL && tls->internals)
        SSL_set_ex_data(static_cast<SSL *>(tls->internals), transferIdIndex(),
                        reinterpret_cast<void *>(m_id));
}

bool CurlTransfer::answerRanUntilTheEnd() const {
    long version = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_HTTP_VERSION, &version);
    long status = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(m_handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return (version == CURL_HTTP_VERSION_1_0 || version == CURL_HTTP_VERSION_1_1) && length < 0 &&
           !framedByChunks() && status != 204 && status != 304;
}

// libcurl decodes chunks when a Transfer-Encoding field of the answer, by the
// name exactly as libcurl stored it, lists "chunked" among its codings.
bool CurlTransfer::framedByChunks() const {
    curl_header *field = nullptr;
    for (size_t index = 0;
         curl_easy_header(m_handle.get(), "Transfer-Encoding", index, CURLH_HEADER, -1, &field) == CURLHE_OK;
         ++index) {
        for (const QByteArray &coding : QByteArray(field->value).split(','))
            if (coding.trimmed().compare("chunked", Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

template <typename Work> auto CurlTransfer::guarded(Work work, decltype(work()) failed) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc &) {
        m_outOfMemory = true;
        return failed;
    }
}

size_t CurlTransfer::takeHeader(char *bytes, size_t size, size_t count, void *transfer) noexcept {
    auto *self = static_cast<CurlTransfer *>(transfer);
    return self->guarded([&] { return self->readHeader(QByteArrayView(bytes, qsizetype(size * count))); },
                         size_t(0));
}

size_t CurlTransfer::readHeader(QByteArrayView line) {
    // libcurl takes a head that the connection's end cut off as complete: only
    // the blank line tells that it is. Each interim answer has a head of its own.
    if (line.startsWith("HTTP/")) {
        m_headComplete = false;
        m_contentLength.reset();
        claimTlsConnection();
    } else if (line == "\r\n" || line == "\n") {
        m_headComplete = true;
        if (endIfAbandoned())
            return 0;
    } else if (!takeContentLength(line)) {
        return 0;
    }
    // An answer has begun, so libcurl will not send the request again: the
    // headers, and the access token in them, are no longer needed.
    forgetRequestHeaders();
    m_inactivity.start();
    return size_t(line.size());
}

bool CurlTransfer::takeContentLength(QByteArrayView headerLine) {
    if (!isHeader(headerLine, "Content-Length"))
        return true;
    const qsizetype colon = headerLine.indexOf(':');
    // libcurl takes the last of two lengths; which one frames the body is anybody's guess.
    const QByteArray value = headerLine.sliced(colon + 1).trimmed().toByteArray();
    if (m_contentLength && *m_contentLength != value) {
        m_failure = tr("The backend's answer is not valid HTTP: two different Content-Length values");
        return false;
    }
    m_contentLength = value;
    return true;
}

size_t CurlTransfer::takeBody(char *bytes, size_t size, size_t count, void *transfer) noexcept {
    auto *self = static_cast<CurlTransfer *>(transfer);
    return self->guarded([&] { return self->readBody(QByteArrayView(bytes, qsizetype(size * count))); },
                         size_t(0));
}

size_t CurlTransfer::readBody(QByteArrayView bytes) {
    if (m_body.size() + bytes.size() > m_policy.answerSizeLimit) {
        m_failure =
            tr("The backend's answer is larger than the limit of ") + sizeText(m_policy.answerSizeLimit);
        return 0;
    }
    m_body.append(bytes);
    m_inactivity.start();
    return size_t(bytes.size());
}

int CurlTransfer::takeProgress(void *transfer, curl_off_t, curl_off_t received, curl_off_t,
                               curl_off_t sent) noexcept {
    auto *self = static_cast<CurlTransfer *>(transfer);
    return self->guarded(
        [&] {
            if (received + sent != self->m_bytesMoved) {
                self->m_bytesMoved = received + sent;
                self->m_inactivity.start();
            }
            // A socket that could not be watched leaves only libcurl's timer to end the transfer.
            return self->m_outOfMemory ? 1 : 0;
        },
        1);
}

void CurlTransfer::forgetRequestHeaders() {
    if (!m_requestHeaders)
        return;
    curl_easy_setopt(m_handle.get(), CURLOPT_HTTPHEADER, nullptr);
    m_requestHeaders.reset();
}

void CurlTransfer::giveUpAfterSilence() {
    m_failure = tr("The backend sent nothing for %1 s").arg(secondsText(m_policy.inactivityLimit));
    if (m_multi)
        m_multi->stop(*this);
}

void CurlTransfer::abandon() {
    m_abandoned = true;
    if (m_multi && endIfAbandoned())
        m_multi->stop(*this);
}

bool CurlTransfer::answersWithData() const {
    long status = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return m_headComplete && status == 200;
}

bool CurlTransfer::endIfAbandoned() {
    if (!m_abandoned || !answersWithData())
        return false;
    m_failure = tr("The call was given up: nobody waits for its answer any more");
    return true;
}

std::coroutine_handle<> CurlTransfer::finish(CURLcode result) noexcept {
    m_inactivity.stop();
    forgetRequestHeaders();
    m_finished = true;
    m_delivery = delivery();
    guarded(
        [&] {
            takeOutcome(result);
            return true;
        },
        false);
    m_body.clear();
    return std::exchange(m_waiter, {});
}

void CurlTransfer::takeOutcome(CURLcode result) {
    // libcurl takes an answer that ends with the connection as complete even
    // when TLS did not close cleanly, so that anybody could have cut it short.
    if (!m_failure && result == CURLE_OK &&
        (!m_headComplete || (answerRanUntilTheEnd() && !m_tlsClosedCleanly)))
        m_failure = failureText(CURLE_PARTIAL_FILE);
    if (!m_failure && result != CURLE_OK)
        m_failure = failureText(result);
    if (!m_failure) {
        long status = 0;
        const char *contentType = nullptr;
        curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(m_handle.get(), CURLINFO_CONTENT_TYPE, &contentType);
        m_response = HttpResponse{int(status), QByteArray(contentType), std::exchange(m_body, {})};
    }
}

// libcurl counts the request's bytes as they are written: those of the head in its
// first write, and the body's among the bytes uploaded (with whatever of the head a
// short first write left over). Nothing written, or less than the body, means that
// the backend cannot hold the request; anything more may have reached it.
TransferFailure::Delivery CurlTransfer::delivery() const {
    long requestBytes = 0;
    curl_off_t uploaded = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_REQUEST_SIZE, &requestBytes);
    curl_easy_getinfo(m_handle.get(), CURLINFO_SIZE_UPLOAD_T, &uploaded);
    return requestBytes == 0 || uploaded < m_bodySize ? TransferFailure::Delivery::NotSent
                                                      : TransferFailure::Delivery::MaybeReceived;
}

HttpResponse CurlTransfer::outcome() const {
    if (m_outOfMemory)
        throw TransferFailure(outOfMemoryText(), m_delivery);
    if (m_failure)
        throw TransferFailure(*m_failure, m_delivery);
    return *m_response;
}

QString CurlTransfer::failureText(CURLcode result) const {
    const QString detail =
        QString::fromUtf8(m_errorText[0] != '\0' ? m_errorText : curl_easy_strerror(result)).trimmed();
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return tr("The backend did not finish its answer within %1 s").arg(secondsText(m_policy.deadline));
    case CURLE_FILESIZE_EXCEEDED:
        return tr("The backend's answer is larger than the limit of ") + sizeText(m_policy.answerSizeLimit);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return tr("Could not reach the backend: TLS handshake failed: ") + detail;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        return tr("The backend closed the connection before its answer was complete");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return tr("The backend's answer is not valid HTTP: ") + detail;
    default:
        return tr("Could not reach the backend: ") + detail;
    }
}
