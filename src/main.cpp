#include "app/app_context.h"
#include "app/my_app.h"
#include "app/program_start.h"
#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/backend_services.h"
#include "services/backend_settings.h"
#include "services/storage_service.h"
#include "widgets/clipboard.h"
#include "widgets/lead_action_modals.h"

#include <QApplication>

namespace {

// Everything the program is made of, built once and kept for the whole run.
struct Program {
    Program()
        : backend(BackendSettings::fromConfiguration()), services(backend), auth(storage, services.auth) {}

    Backend backend;
    BackendServices services;
    StorageService storage;
    AuthProvider auth;
    SystemClipboard clipboard;
    MyApp window;
    LeadActionModals leadActionDialogs{services.leadActions, services.loanTypes, window.notifier()};
    AppContext context{auth,
                       services.leads,
                       services.users,
                       services.leadActions,
                       services.loanTypes,
                       window.navigator(),
                       window.notifier(),
                       clipboard,
                       leadActionDialogs};
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    Program program;
    startProgram(program.window, program.context);
    return app.exec();
}
