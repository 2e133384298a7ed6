#include "services/transport_module.h"

#include "util/error.h"
#include "util/wipe.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <coroutine>
#include <optional>
#include <utility>
#include <vector>

namespace transportModule {
namespace {

// Set once the module is loaded, which lasts as long as the process: its
// transfers run its code from the event loop.
const TolvaneTransportTable *loadedTable = nullptr;

QString notLoadedText(const QString &reason) {
    return QCoreApplication::translate("Backend", "The program's network module could not be loaded: %1")
        .arg(reason);
}

TolvaneBytes spanOf(const QByteArray &bytes) {
    return {bytes.constData(), uint64_t(bytes.size())};
}

QByteArray bytesOf(TolvaneBytes bytes) {
    return QByteArray(bytes.data, qsizetype(bytes.size));
}

// A request handed to the module, co_awaited until the module calls back. It
// calls back from the event loop, and the waiting coroutine goes on from there,
// as it would after any other wait; or at once, when the request could not start.
class PendingCall {
public:
    PendingCall() = default;
    PendingCall(const PendingCall &) = delete;
    PendingCall &operator=(const PendingCall &) = delete;

    // The module's handle while the request is in flight; none once it has ended.
    TolvaneCall *handle = nullptr;

    // What co_await takes: the request's end, with its answer or its failure.
    struct Ending {
        PendingCall &call;
        bool await_ready() const noexcept { return call.m_ended; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { call.m_waiter = waiter; }
        HttpResponse await_resume() const { return call.outcome(); }
    };
    Ending ending() { return {*this}; }

    // The module's completion: the outcome's bytes are its own, and copied here.
    static void complete(void *context, const TolvaneOutcome *outcome) noexcept {
        auto &call = *static_cast<PendingCall *>(context);
        call.handle = nullptr;
        call.m_ended = true;
        // A request may have reached the backend unless the module knows that none of it left whole.
        if (outcome->kind == TOLVANE_OUTCOME_NOT_SENT)
            call.m_delivery = TransportError::Delivery::NotSent;
        try {
            if (outcome->kind == TOLVANE_OUTCOME_ANSWER)
                call.m_answer = answerOf(*outcome);
            else
                call.m_failure.emplace(
                    QString::fromUtf8(outcome->message.data, qsizetype(outcome->message.size)),
                    call.m_delivery);
        } catch (const std::bad_alloc &) {
            call.m_wantOfMemory = true;
        }
        if (const std::coroutine_handle<> waiter = std::exchange(call.m_waiter, {}))
            waiter.resume();
    }

private:
    HttpResponse outcome() {
        if (m_wantOfMemory)
            throw TransportError(
                QCoreApplication::translate("CurlTransfer",
                                            "There was not enough memory for the call to the backend"),
                m_delivery);
        if (m_failure)
            throw *m_failure;
        return std::move(*m_answer);
    }

    static HttpResponse answerOf(const TolvaneOutcome &outcome) {
        HttpHeaders headers;
        headers.reserve(qsizetype(outcome.headerCount));
        for (uint64_t index = 0; index < outcome.headerCount; ++index)
            headers.emplace_back(bytesOf(outcome.headers[index].name), bytesOf(outcome.headers[index].value));
        return HttpResponse{int(outcome.status), headerValue(headers, "Content-Type"), bytesOf(outcome.body)};
    }

    bool m_ended = false;
    bool m_wantOfMemory = false;
    TransportError::Delivery m_delivery = TransportError::Delivery::MaybeReceived;
    std::optional<HttpResponse> m_answer;
    std::optional<TransportError> m_failure;
    std::coroutine_handle<> m_waiter;
};

// A transport of the module, through its table.
class ModuleTransport final : public HttpTransport {
public:
    ModuleTransport(const TolvaneTransportTable &table, const TransferPolicy &policy)
        : m_table(table), m_transport(created(table, policy)) {}
    ~ModuleTransport() override { m_table.destroyTransport(m_transport); }
    ModuleTransport(const ModuleTransport &) = delete;
    ModuleTransport &operator=(const ModuleTransport &) = delete;

    QCoro::Task<HttpResponse> send(QByteArray url, HttpRequest request, const QObject *owner) override {
        PendingCall call;
        std::vector<TolvaneHeader> headers;
        headers.reserve(std::size_t(request.headers.size()));
        for (const auto &[name, value] : request.headers)
            headers.push_back({spanOf(name), spanOf(value)});
        const TolvaneRequest plain{spanOf(url),
                                   spanOf(request.method),
                                   headers.data(),
                                   uint64_t(headers.size()),
                                   request.body ? 1u : 0u,
                                   request.body ? spanOf(*request.body) : TolvaneBytes{}};
        call.handle = m_table.startRequest(m_transport, &plain, &PendingCall::complete, &call);
        // The module holds its own copy of the headers, and of the access token in them.
        for (auto &[name, value] : request.headers)
            wipe(value);
        // Destroyed before the call: the owner's end can never reach a request that has ended.
        const QObject abandonment;
        if (owner && call.handle)
            QObject::connect(owner, &QObject::destroyed, &abandonment, [table = &m_table, &call] {
                if (call.handle)
                    table->ownerGone(call.handle);
            });
        co_return co_await call.ending();
    }

    void closeKeptConnections() override { m_table.closeKeptConnections(m_transport); }

private:
    static TolvaneTransport *created(const TolvaneTransportTable &table, const TransferPolicy &policy) {
        const TolvaneTransferPolicy plain{spanOf(policy.extraCaCertificatesFile),
                                          policy.inactivityLimit.count(), policy.deadline.count(),
                                          policy.answerSizeLimit};
        TolvaneTransport *transport = table.createTransport(&plain);
        if (!transport)
            throw TransportError(
                QCoreApplication::translate(
                    "Backend", "There was not enough memory to start the program's network module"),
                TransportError::Delivery::NotSent);
        return transport;
    }

    // The module's own, which lives as long as the process.
    const TolvaneTransportTable &m_table;
    TolvaneTransport *m_transport;
};

} // namespace

QString path() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" TOLVANE_TRANSPORT_MODULE));
}

const TolvaneTransportTable &loadTable(const QString &file) {
    // Every symbol bound now, and the table's version checked, so that a module
    // that does not fit fails here with a reason rather than at some later call.
    QLibrary module(file);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto entry = reinterpret_cast<TolvaneTransportEntry>(module.resolve(TOLVANE_TRANSPORT_ENTRY_NAME));
    if (!entry) {
        // QLibrary gives no reason for a symbol that is missing from a library it loaded.
        const QString reason = module.isLoaded()
                                   ? QCoreApplication::translate("Backend", "%1 has no entry point named %2")
                                         .arg(file, QLatin1String(TOLVANE_TRANSPORT_ENTRY_NAME))
                                   : module.errorString();
        module.unload();
        throw ConfigurationError(notLoadedText(reason));
    }
    const TolvaneTransportTable *table = entry(TOLVANE_TRANSPORT_ABI_VERSION);
    if (!table || table->version != TOLVANE_TRANSPORT_ABI_VERSION ||
        table->size != sizeof(TolvaneTransportTable)) {
        module.unload();
        throw ConfigurationError(
            notLoadedText(QCoreApplication::translate(
                              "Backend", "%1 does not serve version %2 of the program's module interface")
                              .arg(file, QString::number(TOLVANE_TRANSPORT_ABI_VERSION))));
    }
    return *table;
}

std::unique_ptr<HttpTransport> newTransport(const TransferPolicy &policy) {
    if (!loadedTable)
        loadedTable = &loadTable(path());
    return std::make_unique<ModuleTransport>(*loadedTable, policy);
}

std::size_t callsInFlight() {
    return loadedTable ? std::size_t(loadedTable->callsInFlight()) : 0;
}

} // namespace transportModule
