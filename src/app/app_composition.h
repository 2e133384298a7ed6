#pragma once

#include "app/app_context.h"
#include "widgets/lead_action_modals.h"

struct BackendServices;

// The context every screen is given, over the pieces its maker chooses: the
// session, the backend's services, navigation, notifications, the clipboard and
// the lead-action dialogs. The program, its tour and its tests all make the
// screens' context here, so that a new member is wired in this one place.
AppContext composeAppContext(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                             Notifier &notifier, Clipboard &clipboard, LeadActionDialogs &dialogs);

// Such a context over the program's own lead-action dialogs, which it keeps.
struct AppComposition {
    AppComposition(AuthProvider &auth, BackendServices &services, Navigator &navigator, Notifier &notifier,
                   Clipboard &clipboard);
    // The context refers to the dialogs kept here.
    AppComposition(const AppComposition &) = delete;
    AppComposition &operator=(const AppComposition &) = delete;

    LeadActionModals leadActionDialogs;
    AppContext context;
};
