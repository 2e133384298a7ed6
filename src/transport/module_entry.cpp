// What the program finds in the transport module: one entry point, and through
// it the plain functions of services/transport_abi.h. Exceptions, coroutines and
// Qt objects stay on this side of them.
#include "services/transport_abi.h"
#include "transport/curl_transfer.h"
#include "transport/curl_transport.h"
#include "transport/transfer_failure.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <new>
#include <optional>
#include <type_traits>

namespace {

// Needs no memory: what the program is told when there was none left even to
// translate and convert the reason.
constexpr char wantOfMemoryText[] = "There was not enough memory for the call to the backend";

QByteArray bytesOf(TolvaneBytes bytes) {
    return QByteArray(bytes.data, qsizetype(bytes.size));
}

TolvaneBytes spanOf(QByteArrayView bytes) {
    return {bytes.data(), uint64_t(bytes.size())};
}

uint32_t outcomeKind(TransferFailure::Delivery delivery) {
    return delivery == TransferFailure::Delivery::NotSent ? TOLVANE_OUTCOME_NOT_SENT
                                                          : TOLVANE_OUTCOME_MAYBE_RECEIVED;
}

// The failure `text()` tells, handed to `completion`.
template <typename Text>
void fail(TolvaneCompletion completion, void *context, uint32_t kind, Text text) noexcept {
    QByteArray utf8;
    TolvaneOutcome outcome{kind, 0, nullptr, 0, {}, {wantOfMemoryText, sizeof wantOfMemoryText - 1}};
    try {
        utf8 = text().toUtf8();
        outcome.message = spanOf(utf8);
    } catch (const std::bad_alloc &) {
        // The reason stays the want of memory, untranslated.
    }
    completion(context, &outcome);
}

HttpRequest requestOf(const TolvaneRequest &request) {
    HttpRequest copy;
    copy.method = bytesOf(request.method);
    copy.headers.reserve(qsizetype(request.headerCount));
    for (uint64_t index = 0; index < request.headerCount; ++index)
        copy.headers.emplace_back(bytesOf(request.headers[index].name),
                                  bytesOf(request.headers[index].value));
    if (request.hasBody)
        copy.body = bytesOf(request.body);
    return copy;
}

} // namespace

struct TolvaneTransport {
    CurlTransport curl;
};

// One request in flight, from its start until its completion has been called.
struct TolvaneCall {
    TolvaneCall(TolvaneCompletion completion, void *context) : m_completion(completion), m_context(context) {}

    // Sends the request and calls the completion at its end; the call deletes
    // itself then, unless the program has not had its handle yet (see handOut).
    QCoro::Task<> run(CurlTransport &transport, QByteArray url, HttpRequest request) {
        try {
            answer(co_await transport.send(std::move(url), std::move(request), &*m_owner));
        } catch (const TransferFailure &failure) {
            fail(m_completion, m_context, outcomeKind(failure.delivery), [&] { return failure.message; });
        } catch (const std::bad_alloc &) {
            // Memory may have run out after the request left.
            fail(m_completion, m_context, TOLVANE_OUTCOME_MAYBE_RECEIVED,
                 [] { return CurlTransfer::outOfMemoryText(); });
        }
        if (m_handedOut)
            delete this;
        else
            m_ended = true;
    }

    // The handle for the program, or none when the call ended before it could
    // have one (it could not start), and is deleted.
    TolvaneCall *handOut() {
        if (m_ended) {
            delete this;
            return nullptr;
        }
        m_handedOut = true;
        return this;
    }

    void ownerGone() { m_owner.reset(); }

private:
    void answer(const HttpResponse &response) noexcept {
        static constexpr char contentType[] = "Content-Type";
        const TolvaneHeader head{{contentType, sizeof contentType - 1}, spanOf(response.contentType)};
        const TolvaneOutcome outcome{TOLVANE_OUTCOME_ANSWER,
                                     int32_t(response.status),
                                     &head,
                                     response.contentType.isEmpty() ? 0u : 1u,
                                     spanOf(response.body),
                                     {}};
        m_completion(m_context, &outcome);
    }

    TolvaneCompletion m_completion;
    void *m_context;
    // Stands for the program's owner of the call: CurlTransport gives a GET up
    // when its owner is destroyed.
    std::optional<QObject> m_owner{std::in_place};
    bool m_handedOut = false;
    bool m_ended = false;
};

namespace {

TolvaneTransport *createTransport(const TolvaneTransferPolicy *policy) noexcept {
    try {
        return new TolvaneTransport{CurlTransport(TransferPolicy{
            bytesOf(policy->extraCaCertificatesFile),
            std::chrono::milliseconds(policy->inactivityLimitMilliseconds),
            std::chrono::milliseconds(policy->deadlineMilliseconds), qint64(policy->answerSizeLimit)})};
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void destroyTransport(TolvaneTransport *transport) noexcept {
    delete transport;
}

TolvaneCall *startRequest(TolvaneTransport *transport, const TolvaneRequest *request,
                          TolvaneCompletion completion, void *context) noexcept {
    try {
        auto *call = new TolvaneCall(completion, context);
        try {
            call->run(transport->curl, bytesOf(request->url), requestOf(*request));
        } catch (const std::bad_alloc &) {
            delete call;
            throw;
        }
        return call->handOut();
    } catch (const std::bad_alloc &) {
        // Nothing was sent: the request never reached libcurl.
        fail(completion, context, TOLVANE_OUTCOME_NOT_SENT, [] { return CurlTransfer::outOfMemoryText(); });
        return nullptr;
    }
}

void ownerGone(TolvaneCall *call) noexcept {
    call->ownerGone();
}

void closeKeptConnections(TolvaneTransport *transport) noexcept {
    transport->curl.closeKeptConnections();
}

uint64_t callsInFlight() noexcept {
    return CurlTransfer::liveCount();
}

} // namespace

extern "C" Q_DECL_EXPORT const TolvaneTransportTable *
tolvaneTransportEntry(uint32_t requestedVersion) noexcept {
    static constexpr TolvaneTransportTable table{TOLVANE_TRANSPORT_ABI_VERSION,
                                                 sizeof(TolvaneTransportTable),
                                                 &createTransport,
                                                 &destroyTransport,
                                                 &startRequest,
                                                 &ownerGone,
                                                 &closeKeptConnections,
                                                 &callsInFlight};
    return requestedVersion == TOLVANE_TRANSPORT_ABI_VERSION ? &table : nullptr;
}

static_assert(std::is_convertible_v<decltype(&tolvaneTransportEntry), TolvaneTransportEntry>);
