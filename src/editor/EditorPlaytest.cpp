/*
 * Holds one editor session while the game's level scene plays it. Begin stores it, LevelFor cuts a
 * shifted copy for the matching scene, and TakeReturn gives the untouched original back.
 */
#include "editor/EditorPlaytest.h"

#include <algorithm>

#include "core/GameModes.h"
#include "core/SceneNames.h"

namespace vornix {
namespace {

// A level never runs shorter than this, so a run from its very end still shows a few seconds.
constexpr float kShortestRun = 5;

template <class Row>
void Shift(std::vector<Row>& rows, float from) {
    // Rows due before the start go first; with a start of 20, a row at 25 then moves to 5.
    std::erase_if(rows, [&](const Row& r) { return r.Row.SpawnTime < from; });
    for (Row& r : rows) r.Row.SpawnTime -= from;
}

}  // namespace

int32_t EditorPlaytest::SceneNumber(const std::string& levelName) {
    const int32_t n = LevelNumberOfName(levelName);
    return n >= 1 && n <= kLevelCount ? n : 1;
}

void EditorPlaytest::Begin(Session session) {
    // Read before the move below empties the session's name.
    scene_ = SceneNumber(session.LevelName);
    session_ = std::move(session);
}

std::optional<LevelDefinition> EditorPlaytest::LevelFor(int32_t number) {
    if (!session_ || number != scene_) return std::nullopt;
    LevelDefinition level = session_->Level;
    const float from = std::max(session_->From, 0.0f);
    Shift(level.Enemies, from);
    Shift(level.Police, from);
    Shift(level.Obstacles, from);
    std::erase_if(level.Pickups, [&](const SpawnPickupRecord& p) { return p.SpawnTime < from; });
    for (SpawnPickupRecord& p : level.Pickups) p.SpawnTime -= from;
    // A 60 second level started at 58 has 2 seconds left and is raised to 5.
    level.LevelTime = std::max(level.LevelTime - from, kShortestRun);
    level.Number = number;
    level.File = LevelFileName(number);
    return level;
}

std::optional<EditorPlaytest::Session> EditorPlaytest::TakeReturn() {
    std::optional<Session> out = std::move(session_);
    // Moving from an optional leaves it engaged, so Active would stay true without this reset.
    session_.reset();
    return out;
}

}  // namespace vornix
