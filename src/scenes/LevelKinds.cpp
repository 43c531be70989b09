/*
 * Works out which hazards and pickups a level sends, and which of them no lower level has sent. A
 * single rule table pairs each kind's splash texts with what a level must hold to send it, and
 * Sends tests a level against one rule. The public functions walk that table from top to bottom,
 * so their results share its order.
 */
#include "scenes/LevelKinds.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editor/LevelFile.h"
#include "engine/ContentCheck.h"

namespace vornix {
namespace {

// What a row must hold for a kind: a police row, an obstacle template or a pickup type.
struct KindRule {
    LevelKind kind;
    // Each rule in the table sets just one of these three. Sends tries them in this order, so a
    // rule with several set would be judged by the first alone.
    bool police = false;
    std::string_view obstacle;
    std::optional<PickupType> pickup;
};

const std::vector<KindRule>& Rules() {
    // Built on the first call and constant afterwards, which lets callers use a rule's index as
    // its identity.
    static const std::vector<KindRule> rules = {
        {{"MONEY", "Drive over the cash to keep it", "pickup_money"}, false, {}, PickupType::Money},
        {{"POLICE", "They chase your lane from behind: move late", "police_body"}, true, {}, {}},
        {{"PUDDLES", "A puddle spins you into the next lane", "obstacle_puddle"},
         false,
         "puddle",
         {}},
        {{"BARRIERS", "A barrier ends the run: steer round it", "obstacle_barrier"},
         false,
         "barrier",
         {}},
        {{"CONES", "Cones end the run too: steer round them", "obstacle_cones"},
         false,
         "cones",
         {}},
        {{"BOMB", "Blows up every car on the road", "pickup_bomb"}, false, {}, PickupType::Bomb},
        {{"NITRO", "Everything speeds up and you ram through cars", "pickup_nitro"},
         false,
         {},
         PickupType::Nitro},
        {{"TIME-SHIFT", "Everything slows down for a while", "pickup_timeshift"},
         false,
         {},
         PickupType::Timeshift},
        {{"TELEPORT", "You vanish: nothing can touch you", "pickup_teleport"},
         false,
         {},
         PickupType::Teleport},
    };
    return rules;
}

// One matching row is enough, and for police any row counts, whatever its car.
bool Sends(const LevelDefinition& level, const KindRule& rule) {
    if (rule.police) return !level.Police.empty();
    if (!rule.obstacle.empty())
        return std::any_of(level.Obstacles.begin(), level.Obstacles.end(),
                           [&](const auto& row) { return row.Template == rule.obstacle; });
    return std::any_of(level.Pickups.begin(), level.Pickups.end(),
                       [&](const SpawnPickupRecord& row) { return row.PickupType == rule.pickup; });
}

}  // namespace

const std::vector<LevelKind>& AllLevelKinds() {
    static const std::vector<LevelKind> kinds = [] {
        std::vector<LevelKind> out;
        for (const KindRule& rule : Rules()) out.push_back(rule.kind);
        return out;
    }();
    return kinds;
}

std::vector<LevelKind> LevelKindsOf(const LevelDefinition& level) {
    std::vector<LevelKind> out;
    for (const KindRule& rule : Rules())
        if (Sends(level, rule)) out.push_back(rule.kind);
    return out;
}

std::vector<LevelKind> NewLevelKinds(int32_t number) {
    // Local to the call, so problems found while loading are not passed on to the caller.
    engine::ContentCheck check;
    const auto level = LoadLevelDefinition(number, check);
    if (!level) return {};
    // Runs parallel to Rules(): seen[i] belongs to rule i.
    std::vector<bool> seen(Rules().size(), false);
    // Loads every lower level's file on each call, ten of them for level 11. For level 1 the loop
    // doesn't run, so all it sends is new.
    for (int32_t n = 1; n < number; ++n) {
        engine::ContentCheck earlier;
        if (const auto before = LoadLevelDefinition(n, earlier))
            for (size_t i = 0; i < Rules().size(); ++i)
                seen[i] = seen[i] || Sends(*before, Rules()[i]);
    }
    std::vector<LevelKind> out;
    for (size_t i = 0; i < Rules().size(); ++i)
        if (!seen[i] && Sends(*level, Rules()[i])) out.push_back(Rules()[i].kind);
    return out;
}

}  // namespace vornix
