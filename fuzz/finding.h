#pragma once

#include "util/error.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

// What `read` gives, or nothing when it refuses the input with one of the
// program's own errors, as readers do by design. Any other exception goes on
// and ends the run: libFuzzer keeps the input as a finding.
template <typename Read> auto readUnlessRefused(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Error &) {
        return std::nullopt;
    }
}

// Ends the run as a finding when a property the program relies on fails.
inline void require(bool holds, const char *property) {
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}
