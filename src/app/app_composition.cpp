#include "app/app_composition.h"

#include "services/backend_services.h"

AppContext composeAppContext(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                             const Desktop &desktop, LeadActionDialogs &dialogs, const Clock &clock) {
    return {auth,
            services.leads,
            services.users,
            services.leadActions,
            services.loanTypes,
            navigator,
            desktop.notifier,
            desktop.clipboard,
            desktop.urlOpener,
            desktop.preferences,
            dialogs,
            clock};
}

AppComposition::AppComposition(AuthProvider &auth, BackendServices &services, Navigator &navigator,
                               const Desktop &desktop, const Clock &clock)
    : leadActionDialogs(services.leadActions, services.loanTypes, desktop.notifier,
                        [&clock] { return clock(); }),
      context(composeAppContext(auth, services, navigator, desktop, leadActionDialogs, clock)) {}
