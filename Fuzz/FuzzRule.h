#pragma once

#include <cstdio>
#include <cstdlib>

// A rule every reading must keep. A broken one aborts, so libFuzzer keeps the input as a
// crash like any other.
#define FUZZ_RULE(condition)                                                                   \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "rule broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
