#pragma once
// Gives the level editor's Check the level solver. The solver sits above the editor, so the
// program (and the tests) install it at start.
#include <cstdint>

#include "editor/EditorPlaytest.h"

namespace vornix {

class EditorSolver {
public:
    static void Install();
    // Solves level scene `number` in the normal mode, and its slowest winning reaction when it
    // can be won. The runs save a profile and settings: they get a folder of their own, and the
    // player's settings and profile in memory are put back as they were.
    static EditorPlaytest::Verdict Solve(int32_t number);
};

}  // namespace vornix
