#pragma once

// Everything a screen needs, wired to the test HTTPS server and a credential store
// in memory (or one of the test's choice: the keyring's own tests pass the real
// one), with notifications, the clipboard and opened links recorded and what is
// remembered kept in memory. For screen and end-to-end suites, which link the user
// interface.

#include "app/composition.h"
#include "app/navigator.h"
#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/backend_services.h"
#include "services/preferences.h"
#include "services/storage_service.h"
#include "support/await_task.h"
#include "support/calls_in_flight.h"
#include "support/scripted_credential_store.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"
#include "util/error.h"
#include "widgets/clipboard.h"
#include "widgets/notifier.h"
#include "widgets/url_opener.h"

#include <QList>
#include <QStackedWidget>
#include <QStringList>
#include <QVariantMap>

// Keeps every notification a screen asked to show, in order, for a test to read.
class RecordingNotifier : public Notifier {
public:
    void notify(const Notification &notification) override { shown.append(notification); }

    QList<Notification> shown;
};

// Keeps every text a screen put on the clipboard, in order, for a test to read.
class RecordingClipboard : public Clipboard {
public:
    void setText(const QString &text) override { copied.append(text); }

    QStringList copied;
};

// Keeps every link a screen asked the desktop to open, in order; `handled` says
// whether the desktop has a program for them.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const QUrl &url) override {
        opened.append(url);
        return handled;
    }

    QList<QUrl> opened;
    bool handled = true;
};

// What the program remembers, in memory: a second screen over the same harness
// finds what the first one left, as after a restart. Counts its writes, and fails
// them as a full disk does while `failure` holds a cause.
class MemoryPreferences : public Preferences {
public:
    QVariant value(const QString &key) const override { return values.value(key); }
    void setValues(const QVariantMap &kept) override {
        ++writes;
        if (failure)
            throw StorageError(*failure);
        values.insert(kept);
    }

    QVariantMap values;
    int writes = 0;
    std::optional<QString> failure;
};

struct ScreenHarness {
    // How long the backend may fall silent before a call fails: the program's own
    // limit, or the tests' short one for a suite that waits for it to end a call.
    enum class InactivityLimit { Program, Short };

    ScreenHarness() : ScreenHarness(std::make_shared<ScriptedCredentialStore>()) {}
    explicit ScreenHarness(std::shared_ptr<CredentialStore> credentials,
                           InactivityLimit limit = InactivityLimit::Program)
        : backend(limit == InactivityLimit::Short ? withShortInactivityLimit(server.backendSettings())
                                                  : server.backendSettings()),
          storage(std::move(credentials)) {
        awaitTask(storage.clearAll());
    }
    ~ScreenHarness() { letCallsInFlightEnd(); }

    // A signed-in telecaller with token "tok-42", restored from the store as at start-up.
    void signIn() {
        awaitTask(storage.saveAccessToken(QStringLiteral("tok-42")));
        awaitTask(storage.saveUser(telecallerUser()));
        awaitTask(auth.init());
    }

    // The moment every rule that depends on today or on the hour reads; a test
    // that depends on it pins it here, at any time.
    Clock clock = systemNow;
    TestHttpsServer server;
    Backend backend;
    BackendServices services{backend, [this] { return clock(); }};
    StorageService storage;
    AuthProvider auth{storage, services.auth};
    // Navigation lands here: with no routes every location shows the not-found
    // screen, and currentLocation() tells where a screen asked to go.
    QStackedWidget navigationHost;
    Navigator navigator{&navigationHost};
    RecordingNotifier notifier;
    RecordingClipboard clipboard;
    RecordingUrlOpener urlOpener;
    MemoryPreferences preferences;
    Desktop desktop() { return {notifier, clipboard, urlOpener, preferences}; }
    AppComposition composition{auth, services, navigator, desktop(), clock};
    AppContext &context = composition.context;
};
