#pragma once

#include "app/route_table.h"

struct AppContext;

// The program's six routes, in the order they are matched.
RouteTable appRoutes(AppContext &context);
