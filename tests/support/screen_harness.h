#pragma once

// Everything a screen needs, wired to the test HTTPS server and a credential store
// in memory (or one of the test's choice: the keyring's own tests pass the real
// one), with notifications and the clipboard recorded. For screen and end-to-end
// suites, which link the user interface.

#include "app/app_context.h"
#include "app/navigator.h"
#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/backend_services.h"
#include "services/storage_service.h"
#include "support/await_task.h"
#include "support/calls_in_flight.h"
#include "support/recording_clipboard.h"
#include "support/recording_notifier.h"
#include "support/scripted_credential_store.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"
#include "widgets/lead_action_modals.h"

#include <QStackedWidget>

struct ScreenHarness {
    ScreenHarness() : ScreenHarness(std::make_shared<ScriptedCredentialStore>()) {}
    explicit ScreenHarness(std::shared_ptr<CredentialStore> credentials) : storage(std::move(credentials)) {
        awaitTask(storage.clearAll());
    }
    ~ScreenHarness() { letCallsInFlightEnd(); }

    // A signed-in telecaller with token "tok-42", restored from the store as at start-up.
    void signIn() {
        awaitTask(storage.saveAccessToken(QStringLiteral("tok-42")));
        awaitTask(storage.saveUser(telecallerUser()));
        awaitTask(auth.init());
    }

    TestHttpsServer server;
    Backend backend{server.backendSettings()};
    BackendServices services{backend};
    StorageService storage;
    AuthProvider auth{storage, services.auth};
    // Navigation lands here: with no routes every location shows the not-found
    // screen, and currentLocation() tells where a screen asked to go.
    QStackedWidget navigationHost;
    Navigator navigator{&navigationHost};
    RecordingNotifier notifier;
    RecordingClipboard clipboard;
    LeadActionModals leadActionDialogs{services.leadActions, services.loanTypes, notifier};
    AppContext context{auth,      services.leads, services.users, services.leadActions, services.loanTypes,
                       navigator, notifier,       clipboard,      leadActionDialogs};
};
