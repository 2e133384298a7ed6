#pragma once

#include "util/error.h"

// The name of an error's class, so that tables of expected failures can hold it.
QString errorClassName(const Error &error);
