#pragma once

// The sandbox backend built from this tree (demo-backend/), run as a process of
// its own over TLS with the test certificates and a freshly seeded store in a
// folder of its own, for the end-to-end suites. The store can be read directly,
// to see what the backend holds.

#include "services/backend_settings.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class SandboxBackend {
public:
    // `extraArguments` go to the backend's command line, e.g. {"--token-lifetime", "3"}.
    explicit SandboxBackend(const QStringList &extraArguments = {});
    ~SandboxBackend();
    SandboxBackend(const SandboxBackend &) = delete;
    SandboxBackend &operator=(const SandboxBackend &) = delete;

    // Whether it took connections within half a minute of starting.
    bool isListening();
    // Settings for the program to reach it and trust its certificate, with the
    // program's own limits.
    BackendSettings settings() const;

    // The first column of the first row that `sql` finds in the store, with `?`s
    // bound to `values` in order; invalid when no row is found.
    QVariant storeValue(const QString &sql, const QVariantList &values = {}) const;
    // The first column of every row `sql` finds.
    QVariantList storeColumn(const QString &sql, const QVariantList &values = {}) const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port;
    QString m_connectionName;
};
