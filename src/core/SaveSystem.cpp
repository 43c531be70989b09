/*
 * Keeps the player profile in step with the preference store, which is a separate file. SaveWith
 * first writes the marks under waiting keys with a fingerprint of the old profile file, then saves
 * the profile, then moves the marks to their real keys. If the game stops in between, the first
 * successful load compares fingerprints to decide whether the marks count.
 */
#include "core/SaveSystem.h"

#include <cstdint>
#include <cstdio>

#include "engine/Files.h"
#include "engine/Log.h"
#include "records/RecordFile.h"

namespace vornix {
namespace {

constexpr std::string_view kMarkPrefix = "Pending.Mark.";

// The mark prefix itself starts with "Pending.", so this one search covers the waiting marks and
// the stored fingerprint; monostate stands for removal.
std::vector<engine::Prefs::Change> PendingRemoved() {
    std::vector<engine::Prefs::Change> changes;
    for (std::string& key : engine::Prefs::KeysStartingWith(SaveSystem::kPendingPrefix))
        changes.push_back({std::move(key), std::monostate{}});
    return changes;
}

}  // namespace

ProfileData& SaveSystem::Instance() {
    ProfileData& profile = _instance.Instance();
    // Settling waits until the profile really came from its file, and then runs once.
    if (!_settled && _instance.FromFile()) {
        _settled = true;
        SettlePending();
    }
    return profile;
}

bool SaveSystem::Save() {
    // Loading first lets waiting marks be settled before this save changes the file they are
    // compared with.
    Instance();
    return _instance.Save();
}

bool SaveSystem::SaveWith(const std::vector<engine::Prefs::Change>& marks) {
    Instance();
    // Defaults standing in for an unreadable profile cannot hold a reward, and marks that could
    // not be settled at start would be mixed with these ones.
    if (!_instance.FromFile()) return false;
    if (!engine::Prefs::KeysStartingWith(kPendingPrefix).empty()) return false;
    // The fingerprint must be taken before the save below, since it describes the file without the
    // reward.
    std::vector<engine::Prefs::Change> pending = {{kPendingProfile, FileFingerprint()}};
    for (const auto& mark : marks)
        pending.push_back({std::string(kMarkPrefix) + mark.key, mark.value});
    if (!engine::Prefs::Apply(pending)) {
        // Waiting keys left behind would make the next SaveWith refuse at the check above.
        engine::Prefs::Apply(PendingRemoved());
        return false;
    }
    if (!_instance.Save()) {
        engine::Prefs::Apply(PendingRemoved());
        return false;
    }
    std::vector<engine::Prefs::Change> commit = marks;
    for (auto& removed : PendingRemoved()) commit.push_back(std::move(removed));
    // Even when this write fails the marks hold in memory, and the next start settles the
    // waiting ones against the profile just saved.
    engine::Prefs::Apply(commit);
    return true;
}

void SaveSystem::SettlePending() {
    if (!engine::Prefs::LoadError().empty()) return;
    const engine::Prefs::Value before = engine::Prefs::Get(kPendingProfile);
    const std::vector<engine::Prefs::Change> removed = PendingRemoved();
    if (removed.empty()) return;
    std::vector<engine::Prefs::Change> changes;
    const std::string* fingerprint = std::get_if<std::string>(&before);
    if (fingerprint && *fingerprint != FileFingerprint()) {
        // A mark for key "A" waits as "Pending.Mark.A"; cutting the prefix gives back "A".
        for (const std::string& key : engine::Prefs::KeysStartingWith(kMarkPrefix))
            changes.push_back({key.substr(kMarkPrefix.size()), engine::Prefs::Get(key)});
        engine::Log::Info("A reward saved before the game stopped was recorded");
    }
    // Moved marks and removals go in one Apply, so a mark is not applied without its waiting key
    // being cleared.
    for (const auto& r : removed) changes.push_back(r);
    engine::Prefs::Apply(changes);
}

std::string SaveSystem::FileFingerprint() {
    std::string error;
    const auto bytes = engine::Files::Read(_instance.FilePath(), &error, records::kRecordFileLimit);
    if (!bytes) return "none";
    // FNV-1a: any save that changes the file changes this.
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t b : *bytes) hash = (hash ^ b) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof text, "%zu:%016llx", bytes->size(),
                  static_cast<unsigned long long>(hash));
    return text;
}

std::optional<ProfileData> SaveSystem::LoadProfile() {
    return _instance.Load();
}

RgbArray SaveSystem::ToRgbArray(const engine::Color& color) {
    return {color.r, color.g, color.b};
}

}  // namespace vornix
