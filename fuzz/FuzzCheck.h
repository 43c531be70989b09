#pragma once
// What every fuzz target does when a property fails: say which, and abort so that libFuzzer
// keeps the input.
#include <cstdio>
#include <cstdlib>

namespace vornix::fuzz {

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace vornix::fuzz
