#pragma once
// "vornix levels ...": tools for the game's level content.
//   levels import FILE.level N   the enemy traffic of an editor level file becomes the enemy
//                                schedule of content/levels/LevelN.json (with its lanes and road
//                                speed); every other field and schedule stays
//   levels export N FILE.level   the other way: LevelN.json's lanes, road speed and enemy cars
//                                as a level file the editor loads
//   levels check [--reaction S] [--slowest] [N...]
//                                plays the levels (all by default) headless in Normal and True
//                                Gamer, prints a table and exits 1 when one cannot be finished
//                                or, from level 2 on, can be finished by standing still; the
//                                driver reacts after 0.25 s, or S seconds; --slowest adds the
//                                slowest reaction that still finishes each level
// Import and export act on the content folder the game reads (VORNIX_CONTENT_DIR when set), refuse
// bad input with a message and replace files atomically. A new tool is one more row of the table in
// LevelsCommand.cpp.
#include <string>
#include <vector>

namespace vornix {

// `args` are the words after "levels". Returns the exit code: 0, 1 when a level failed its check,
// or 2 with a message on standard error.
int RunLevelsCommand(const std::vector<std::string>& args);

}  // namespace vornix
