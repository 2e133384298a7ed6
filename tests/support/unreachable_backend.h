#pragma once

// A session and services whose backend listens nowhere, so that every call fails
// as when the backend is down. The session lives in `storage`, as a harness's does.

#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/backend_services.h"
#include "services/storage_service.h"
#include "support/test_https_server.h"

struct UnreachableBackend {
    explicit UnreachableBackend(const StorageService &storage) : auth(storage, services.auth) {}

    Backend backend{TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort())};
    BackendServices services{backend};
    AuthProvider auth;
};
