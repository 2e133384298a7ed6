#include "app/app_context.h"
#include "app/my_app.h"
#include "app/program_start.h"
#include "app/single_instance.h"
#include "app/window_placement.h"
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
    // The X window class and the Wayland app id, which tie the window to its menu entry.
    QApplication::setApplicationName(QStringLiteral("tolvane-telecaller"));
    QApplication::setDesktopFileName(QStringLiteral("com.tolvane.Telecaller"));
    QApplication app(argc, argv);
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (!instance.claim())
        return 0;
    Program program;
    MyApp &window = program.window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &MyApp::bringToFront);
    windowPlacement::restore(window);
    QObject::connect(&app, &QApplication::aboutToQuit, &window, [&window] { windowPlacement::save(window); });
    startProgram(window, program.context);
    return app.exec();
}
