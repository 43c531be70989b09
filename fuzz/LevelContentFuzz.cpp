// Fuzzes the level content reader with untrusted JSON. A file it passes without an error gives a
// level the game can run: lanes, times and rows within their ranges.
#include <cmath>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/ContentCheck.h"
#include "editor/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vornix;
    engine::ContentCheck check;
    const auto level =
        ReadLevelDefinition(1, std::string_view(reinterpret_cast<const char*>(data), size), check);
    if (!check.Ok()) return 0;
    fuzz::Check(level.has_value(), "a level without errors is absent");
    fuzz::Check(level->LaneCount >= kMinLanes && level->LaneCount <= kMaxLanes,
                "lanes out of range");
    fuzz::Check(std::isfinite(level->LevelTime) && level->LevelTime > 0 &&
                    level->LevelTime <= kMaxLevelTime,
                "level time out of range");
    fuzz::Check(std::isfinite(level->ScrollSpeed), "scroll speed not finite");
    for (const auto& row : level->Enemies)
        fuzz::Check(row.Row.SpawnTime >= 0 && std::isfinite(row.Row.SpawnTime),
                    "enemy time out of range");
    return 0;
}
