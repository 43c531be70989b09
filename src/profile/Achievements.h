#pragma once
// The achievements screen: every time its object becomes active it works out each milestone's
// status from the profile and builds one row per milestone in the grid. The claim-all button pays
// every claimable row once.
//
//     auto* screen = panel->AddComponent<Achievements>();
//     screen->AchievementsList = LoadAchievements(check);   // errors name "achievements.json"
//     screen->AchievementRowPrefab = rowTemplate;           // carries an AchievementRow
//     screen->AchievementsGrid = grid;  screen->ClaimAllButton = claimAll;
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "profile/Achievement.h"

namespace engine {
class Button;
class GridLayout;
class Object;
}  // namespace engine

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {
struct ProfileData;
class GainFloater;

class Achievements : public engine::Behaviour<Achievements> {
public:
    static constexpr const char* kContentFile = "achievements.json";

    std::vector<Achievement> AchievementsList;  // in display order
    engine::Handle<engine::Object> AchievementRowPrefab;
    engine::Handle<engine::GridLayout> AchievementsGrid;
    engine::Handle<engine::Button> ClaimAllButton;
    engine::Handle<GainFloater> Gain;  // optional: shows what a claim paid

    // Levels completed over all modes: the open levels of every mode, less the first one.
    static int32_t CompletedLevels(const ProfileData& profile);
    // How far the player is toward a goal: levels from the profile, stars and near misses from
    // the best runs.
    static int32_t Progress(AchievementGoal goal);
    void UpdateAchievementData(Achievement& achievement);
    // Pays every ready row with one cash sound and one "+N$" for the sum.
    void ClaimAll();
    // One claim's (or CLAIM ALL's) cash sound and gain; nothing for a claim that paid nothing.
    void Celebrate(int32_t paid);
    // CLAIM ALL is shown only while it would pay: some row is still ready.
    void ShowClaimAllIfItPays();

    void OnActivate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    std::set<std::string> _claimedAchievements;
    // Every Available achievement's id and its row, in list order.
    std::vector<std::pair<std::string, engine::Handle<engine::Object>>> _claimableAchievements;
};

// The milestones in content/achievements.json, checked: unique non-empty ids, exactly one goal
// key each ("levelsCompleted", "stars", "starsInOneMode", "nearMisses") with a target from 0 to
// the most that goal can reach, rewards of 0 or more. Empty when anything is wrong
// (recorded in `check`).
std::vector<Achievement> LoadAchievements(engine::ContentCheck& check);

}  // namespace vornix
