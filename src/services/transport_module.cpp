#include "services/transport_module.h"

#include "util/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <optional>

namespace transportModule {
namespace {

struct Entries {
    NewTransport newTransport;
    CallsInFlight callsInFlight;
};

// Set once the module is loaded, which lasts as long as the process: the
// coroutines of its transports run its code.
std::optional<Entries> loadedEntries;

Entries load() {
    if (loadedEntries)
        return *loadedEntries;
    // Every symbol bound now, so that a module that does not fit fails here
    // with a reason rather than at some later call.
    QLibrary module(path());
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto newTransport = reinterpret_cast<NewTransport>(module.resolve("tolvaneNewTransport"));
    const auto callsInFlight =
        reinterpret_cast<CallsInFlight>(module.resolve("tolvaneTransportCallsInFlight"));
    if (!newTransport || !callsInFlight)
        throw ConfigurationError(
            QCoreApplication::translate("Backend", "The program's network module could not be loaded: %1")
                .arg(module.errorString()));
    loadedEntries = Entries{newTransport, callsInFlight};
    return *loadedEntries;
}

} // namespace

QString path() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" TOLVANE_TRANSPORT_MODULE));
}

std::unique_ptr<HttpTransport> newTransport(const TransferPolicy &policy) {
    std::unique_ptr<HttpTransport> transport(load().newTransport(policy));
    if (!transport)
        throw TransportError(
            QCoreApplication::translate("Backend",
                                        "There was not enough memory to start the program's network module"),
            TransportError::Delivery::NotSent);
    return transport;
}

std::size_t callsInFlight() {
    return loadedEntries ? loadedEntries->callsInFlight() : 0;
}

} // namespace transportModule
