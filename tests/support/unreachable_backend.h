#pragma once

// A session and services whose backend cannot be reached, so that every call fails
// as when the backend is down: by default one that listens nowhere, or one the
// test's settings name (none at all, for instance). The session lives in
// `storage`, as a harness's does.

#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/backend_services.h"
#include "services/storage_service.h"
#include "support/test_https_server.h"

struct UnreachableBackend {
    explicit UnreachableBackend(
        const StorageService &storage,
        const BackendSettings &settings = TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort()))
        : backend(settings), auth(storage, services.auth) {}

    Backend backend;
    BackendServices services{backend};
    AuthProvider auth;
};
