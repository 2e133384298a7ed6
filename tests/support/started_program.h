#pragma once

// The program composed as it runs (app/composition.h) over settings of the test's
// choice, started as the program starts, in a window of the size the
// screenshots use. For end-to-end suites, which link the user interface.

#include "app/composition.h"
#include "app/program_start.h"

#include <memory>

inline std::unique_ptr<Program> startedProgram(const BackendSettings &settings) {
    auto program = std::make_unique<Program>(settings);
    program->window.resize(1280, 800);
    startProgram(program->window, program->context);
    return program;
}
