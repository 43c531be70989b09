/*
 * Builds the milestone list from its content file, turns it into rows and pays them together. Each
 * activation reads the claimed ids from the profile, sets every milestone's status, and keeps the
 * Available ones in _claimableAchievements with their rows. Both the claim-all button's visibility
 * and ClaimAll work from that list, but ask the rows for the current status, since a single claim
 * updates its row and leaves the list alone.
 */
#include "profile/Achievements.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "audio/AudioManager.h"
#include "core/BestRuns.h"
#include "core/ClipNames.h"
#include "core/GameModes.h"
#include "core/SaveSystem.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "profile/AchievementRow.h"
#include "profile/GainFloater.h"

namespace vornix {
namespace {
// Every level of every mode: the last mode's way ends past its last level once that is done.
constexpr int32_t kMostLevelsCompleted = kGameModeCount * kLevelCount;
constexpr int32_t kStarsInOneMode = kLevelCount * BestRuns::kStarsPerLevel;

// Ties a goal to its key in the content file and to the largest target the loader accepts for it.
struct GoalKey {
    AchievementGoal goal;
    const char* key;
    int32_t most;
};
// Near misses have no natural ceiling, so only the integer type limits their target. A new goal
// needs an entry here to be loadable and a case in Progress to be counted.
constexpr GoalKey kGoalKeys[] = {
    {AchievementGoal::LevelsCompleted, "levelsCompleted", kMostLevelsCompleted},
    {AchievementGoal::Stars, "stars", kGameModeCount* kStarsInOneMode},
    {AchievementGoal::StarsInOneMode, "starsInOneMode", kStarsInOneMode},
    {AchievementGoal::NearMisses, "nearMisses", std::numeric_limits<int32_t>::max()},
};
}  // namespace

int32_t Achievements::Progress(AchievementGoal goal) {
    switch (goal) {
        case AchievementGoal::Stars:
            return BestRuns::Instance().StarsInAllModes();
        case AchievementGoal::StarsInOneMode:
            return BestRuns::Instance().MostStarsInOneMode();
        case AchievementGoal::NearMisses:
            return BestRuns::Instance().NearMisses();
        // Leaves the switch for the profile count below, as would a value outside the enum.
        case AchievementGoal::LevelsCompleted:
            break;
    }
    return CompletedLevels(SaveSystem::Instance());
}

// Adds up each mode's open level and takes one off: entries at 5 and 3 give 5 + 3 - 1 = 7. Null
// entries add nothing, and an empty list gives -1. The sum is 64-bit and clamped before narrowing,
// so large stored levels cannot wrap.
int32_t Achievements::CompletedLevels(const ProfileData& profile) {
    int64_t sum = 0;
    for (const auto& entry : profile.UnlockedLevels)
        if (entry) sum += entry->Level;
    return static_cast<int32_t>(std::clamp<int64_t>(sum - 1, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Expects _claimedAchievements to be filled from the profile and _claimableAchievements to be
// emptied beforehand, as OnActivate does; otherwise ready milestones would be listed again.
void Achievements::UpdateAchievementData(Achievement& achievement) {
    if (Progress(achievement.Goal) < achievement.Target) {
        achievement.Status = AchievementStatus::Unavailable;
    } else if (_claimedAchievements.contains(achievement.AchievementId)) {
        achievement.Status = AchievementStatus::Claimed;
    } else {
        achievement.Status = AchievementStatus::Available;
        // The row does not exist yet; OnActivate fills in the handle once it has made it.
        _claimableAchievements.emplace_back(achievement.AchievementId, nullptr);
    }
}

void Achievements::OnActivate() {
    const ProfileData& profile = SaveSystem::Instance();
    _claimedAchievements.clear();
    for (const auto& id : profile.ClaimedAchievements)
        if (id) _claimedAchievements.insert(*id);
    // Cleared before the early return below, so a screen without grid or prefab keeps no entries
    // from an earlier opening.
    _claimableAchievements.clear();

    engine::GridLayout* grid = AchievementsGrid.Get();
    engine::Object* prefab = AchievementRowPrefab.Get();
    if (!grid || !prefab) return;
    // The rows of an earlier opening go: each opening shows the profile as it is now.
    engine::Engine& e = *Owner().GetEngine();
    for (const auto& child : grid->Owner().Children()) {
        child->SetActive(false);  // out of the layout at once; destroyed with the frame
        e.Destroy(child.get());
    }

    for (Achievement& achievement : AchievementsList) {
        // Has to precede UpdateRow, which copies the milestone together with its status.
        UpdateAchievementData(achievement);
        engine::Object* row = e.Instantiate(*prefab, &grid->Owner());
        row->SetActive(true);
        if (auto* line = row->GetComponent<AchievementRow>()) line->UpdateRow(achievement);
        row->transform.localScale = {1, 1};
        // Ids are unique, so at most one entry matches; a milestone that is not Available has
        // none.
        for (auto& [id, rowObject] : _claimableAchievements)
            if (id == achievement.AchievementId) rowObject = row;
    }
    ShowClaimAllIfItPays();
}

void Achievements::ShowClaimAllIfItPays() {
    bool pays = false;
    // An entry whose row is gone, or carries no AchievementRow, counts as not ready.
    for (auto& [id, rowObject] : _claimableAchievements) {
        const engine::Object* row = rowObject.Get();
        const AchievementRow* line = row ? row->GetComponent<AchievementRow>() : nullptr;
        if (line && line->Shown().Status == AchievementStatus::Available) pays = true;
    }
    if (engine::Button* claimAll = ClaimAllButton.Get()) claimAll->Owner().SetActive(pays);
}

void Achievements::ClaimAll() {
    int64_t paid = 0;
    for (auto& [id, rowObject] : _claimableAchievements) {
        engine::Object* row = rowObject.Get();
        AchievementRow* line = row ? row->GetComponent<AchievementRow>() : nullptr;
        // Rows claimed singly since the opening are still listed and are passed over here.
        // ClaimReward calls back into ShowClaimAllIfItPays, which only reads the list, so this
        // loop can go on; the list must not be changed until it ends.
        if (line && line->Shown().Status != AchievementStatus::Claimed)
            paid += line->ClaimReward(false);
    }
    _claimableAchievements.clear();
    if (engine::Button* claimAll = ClaimAllButton.Get()) claimAll->Owner().SetActive(false);
    Celebrate(static_cast<int32_t>(std::min<int64_t>(paid, std::numeric_limits<int32_t>::max())));
}

void Achievements::Celebrate(int32_t paid) {
    // A milestone with a reward of 0 can be claimed, but makes no sound and shows no gain.
    if (paid <= 0) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::CASH_SOUND);
    if (GainFloater* gain = Gain.Get()) gain->Show(paid);
}

// The row handles in _claimableAchievements are left out, as each activation builds them anew.
void Achievements::RemapRefs(const engine::RefRemap& remap) {
    remap(AchievementRowPrefab);
    remap(AchievementsGrid);
    remap(ClaimAllButton);
    remap(Gain);
}

// Goes through the whole list even after a fault, so one run reports the problems of every entry,
// yet returns either all milestones or none.
std::vector<Achievement> LoadAchievements(engine::ContentCheck& check) {
    const engine::ContentReader file(Achievements::kContentFile, check);
    if (!file.Loaded()) return {};
    const auto* list = file.Array(file.Root(), "", "achievements");
    if (!list) return {};
    std::vector<Achievement> achievements;
    std::set<std::string> ids;
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = engine::ContentReader::Item("achievements", i);
        const auto& entry = (*list)[i];
        if (!entry.is_object()) {
            file.Fail(path, "must be an object");
            ok = false;
            continue;
        }
        const auto id = file.String(entry, path, "id");
        const GoalKey* goal = nullptr;
        int goals = 0;
        // With several keys present `goal` holds the last match, but it is used only when exactly
        // one was found.
        for (const GoalKey& g : kGoalKeys)
            if (entry.contains(g.key)) {
                goal = &g;
                ++goals;
            }
        std::optional<int32_t> target;
        if (goals == 1) {
            target = file.Int(entry, path, goal->key);
        } else {
            file.Fail(path, goals == 0 ? "needs one goal: \"levelsCompleted\", \"stars\", "
                                         "\"starsInOneMode\" or \"nearMisses\""
                                       : "must have only one goal");
        }
        const auto description = file.String(entry, path, "description");
        const auto reward = file.Int(entry, path, "reward");
        // Tests that the values were read, not what they are: a reward or target of 0 passes.
        bool entryOk = id && target && description && reward;
        if (id && id->empty()) {
            file.Fail(engine::ContentReader::Field(path, "id"), "must not be empty");
            entryOk = false;
        } else if (id && !ids.insert(*id).second) {
            file.Fail(engine::ContentReader::Field(path, "id"), "\"" + *id + "\" is used twice");
            entryOk = false;
        }
        // `target` is read only when one goal was found, so `goal` is not null here.
        if (target && (*target < 0 || *target > goal->most)) {
            file.Fail(engine::ContentReader::Field(path, goal->key),
                      "must be from 0 to " + std::to_string(goal->most));
            entryOk = false;
        }
        if (reward && *reward < 0) {
            file.Fail(engine::ContentReader::Field(path, "reward"), "must be 0 or more");
            entryOk = false;
        }
        if (!entryOk) {
            ok = false;
            continue;
        }
        // Values follow the field order of Achievement. The status is a placeholder until
        // UpdateAchievementData sets it.
        achievements.push_back(
            {*id, AchievementStatus::Unavailable, goal->goal, *target, *description, *reward});
    }
    if (!ok) return {};
    return achievements;
}

}  // namespace vornix
