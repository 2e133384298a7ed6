#pragma once

#include "services/auth_service.h"
#include "services/lead_actions_service.h"
#include "services/lead_service.h"
#include "services/user_service.h"
#include "util/clock.h"

class Backend;

// One of each service, all talking through the same backend; `now` tells the lead
// queries what day it is.
struct BackendServices {
    explicit BackendServices(Backend &backend, Clock now = systemNow)
        : auth(backend), leads(backend, std::move(now)), users(backend), leadActions(backend),
          loanTypes(backend) {}

    AuthService auth;
    LeadService leads;
    UserService users;
    LeadActionsService leadActions;
    LoanTypesService loanTypes;
};
