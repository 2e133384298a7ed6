#pragma once

#include "models/user_model.h"

#include <QByteArray>

// A telecaller record as the backend sends it, with every optional key set, and
// the same record as the program holds it.
QByteArray telecallerUserJson();
User telecallerUser();

// The backend's answer to a sign-in: token "tok-42" and the telecaller record
// above with its role replaced by `role`.
QByteArray signInAnswer(const QByteArray &role = "TELECALLER");
