#pragma once

#include <QString>
#include <QtGlobal>

// How the demo backend is started; all from its command line.
struct BackendOptions {
    quint16 port = 8443;
    QString certificatePath;
    QString keyPath;
    QString databasePath;
    bool reset = false;
    int generatedLeads = 0;
    // The password of the seeded demo accounts, set only when the store is first filled.
    QString demoPassword;
    qint64 tokenLifetimeSeconds = 12 * 3600;
};

// Reads the options of the running application; prints the usage and exits on a bad one.
BackendOptions parseBackendOptions();
