#pragma once

// Everything the program is made of, built once and kept for the whole run: the
// backend from the configuration file (or the settings given), the real keyring,
// the real window with its snack bar, the system clipboard, the desktop's link
// handlers, the configuration file for what is remembered, the lead-action
// dialogs, the follow-up reminders on the desktop's notifications (a click on one
// shows the follow-up list in front) and the machine's clock. The entry point,
// the tour and the end-to-end suites all compose it so.

#include "app/app_composition.h"
#include "app/follow_up_reminders.h"
#include "app/freedesktop_notifications.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/paths.h"
#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/backend_services.h"
#include "services/backend_settings.h"
#include "services/preferences.h"
#include "services/storage_service.h"
#include "widgets/clipboard.h"
#include "widgets/url_opener.h"

struct Program {
    explicit Program(const BackendSettings &settings = BackendSettings::fromConfiguration())
        : backend(settings), services(backend, clock), auth(storage, services.auth) {
        QObject::connect(&reminders, &FollowUpReminders::followUpListRequested, &window, [this] {
            window.navigator().go(paths::followUpLeads);
            window.bringToFront();
        });
    }

    QString location() { return window.navigator().currentLocation(); }
    template <typename Screen> Screen *screen() {
        return qobject_cast<Screen *>(window.navigator().currentScreen());
    }

    Clock clock = systemNow;
    Backend backend;
    BackendServices services;
    StorageService storage;
    AuthProvider auth;
    SystemClipboard clipboard;
    DesktopUrlOpener urlOpener;
    ConfigurationPreferences preferences;
    MyApp window;
    AppComposition composition{
        auth, services, window.navigator(), {window.notifier(), clipboard, urlOpener, preferences}, clock};
    AppContext &context = composition.context;
    FreedesktopNotifications desktopNotifications;
    FollowUpReminders reminders{auth, services.leads, preferences, desktopNotifications, clock};
};
