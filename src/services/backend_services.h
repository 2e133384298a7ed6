#pragma once

#include "services/auth_service.h"
#include "services/lead_actions_service.h"
#include "services/lead_service.h"
#include "services/user_service.h"

class Backend;

// One of each service, all talking through the same backend.
struct BackendServices {
    explicit BackendServices(Backend &backend)
        : auth(backend), leads(backend), users(backend), leadActions(backend), loanTypes(backend) {}

    AuthService auth;
    LeadService leads;
    UserService users;
    LeadActionsService leadActions;
    LoanTypesService loanTypes;
};
