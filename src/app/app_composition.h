#pragma once

#include "app/app_context.h"
#include "app/desktop.h"
#include "screens/browsed_list.h"
#include "widgets/lead_action_modals.h"

struct BackendServices;

// The context every screen is given, over the pieces its maker chooses: the
// session, the backend's services, navigation, the desktop, the lead-action
// dialogs, the list a lead was opened from and the clock. The program, its tour and
// its tests all make the screens' context here, so that a new member is wired in
// this one place.
AppContext composeAppContext(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                             const Desktop &desktop, LeadActionDialogs &dialogs, BrowsedList &browsedList,
                             const Clock &clock);

// Such a context over the program's own lead-action dialogs and browsed list,
// which it keeps. The dialogs read `clock` whenever they ask the time, so a clock a
// test moves later moves them too. The browsed list is forgotten at sign-out.
struct AppComposition {
    AppComposition(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                   const Desktop &desktop, const Clock &clock);
    // The context refers to the dialogs and the list kept here.
    AppComposition(const AppComposition &) = delete;
    AppComposition &operator=(const AppComposition &) = delete;
    ~AppComposition();

    LeadActionModals leadActionDialogs;
    BrowsedList browsedList;
    AppContext context;

private:
    QMetaObject::Connection m_forgetListAtSignOut;
};
