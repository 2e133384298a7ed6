#include "app/app_composition.h"

#include "services/backend_services.h"

AppContext composeAppContext(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                             Notifier &notifier, Clipboard &clipboard, LeadActionDialogs &dialogs,
                             const Clock &clock) {
    return {auth,
            services.leads,
            services.users,
            services.leadActions,
            services.loanTypes,
            navigator,
            notifier,
            clipboard,
            dialogs,
            clock};
}

AppComposition::AppComposition(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                               Notifier &notifier, Clipboard &clipboard, const Clock &clock)
    : leadActionDialogs(services.leadActions, services.loanTypes, notifier, [&clock] { return clock(); }),
      context(composeAppContext(auth, services, navigator, notifier, clipboard, leadActionDialogs, clock)) {}
