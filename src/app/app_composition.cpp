#include "app/app_composition.h"

#include "services/backend_services.h"

AppContext composeAppContext(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                             Notifier &notifier, Clipboard &clipboard, LeadActionDialogs &dialogs) {
    return {auth,     services.leads, services.users, services.leadActions, services.loanTypes, navigator,
            notifier, clipboard,      dialogs};
}

AppComposition::AppComposition(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                               Notifier &notifier, Clipboard &clipboard)
    : leadActionDialogs(services.leadActions, services.loanTypes, notifier),
      context(composeAppContext(auth, services, navigator, notifier, clipboard, leadActionDialogs)) {}
