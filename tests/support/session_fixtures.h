#pragma once

#include "models/user_model.h"

#include <QByteArray>

// A telecaller record as the backend sends it, with every optional key set.
QByteArray telecallerUserJson();
User telecallerUser();
