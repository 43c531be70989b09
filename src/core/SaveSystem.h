#pragma once
// The player profile and its file "PlayerData.save", loaded on first use.
#include <optional>
#include <string>
#include <vector>

#include "core/ProfileData.h"
#include "engine/Color.h"
#include "engine/Prefs.h"
#include "records/RecordStore.h"

namespace vornix {

class SaveSystem {
public:
    static constexpr const char* kFileName = "PlayerData.save";

    // Loads the profile, or creates and saves the default one when there is no file. When the
    // file cannot be read, play goes on with a default profile that is never saved over it (see
    // LoadError).
    static ProfileData& Instance();
    // Writes the profile over the file. False, with a logged warning, when it cannot, or when the
    // file could not be read and is being kept; the profile in memory keeps every change.
    static bool Save();
    // Saves the profile and writes `marks` to the preference store as one step, for a reward
    // paid into the profile whose "paid" record lives in the preferences (docs/records.md). False
    // when either cannot be written, or while the profile is unreadable: then nothing counts,
    // the marks are dropped, and the caller takes its change back.
    static bool SaveWith(const std::vector<engine::Prefs::Change>& marks);
    // The profile in the file, absent when there is none (or its root is null). Throws
    // records::RecordError when the file cannot be read or is not a profile.
    static std::optional<ProfileData> LoadProfile();
    static RgbArray ToRgbArray(const engine::Color& color);

    // A message for the player when the file could not be read; empty otherwise.
    static const std::string& LoadError() { return _instance.LoadError(); }
    // True from a failed save until one succeeds; the player has been told.
    static bool SaveFailing() { return _instance.SaveFailing(); }
    static std::string FilePath() { return _instance.FilePath(); }

    static void ResetForTests() {
        _instance.Reset();
        _settled = false;
    }

    // The marks wait under these keys, with the profile file's fingerprint from before the save,
    // until the profile is saved; then they take their places.
    static constexpr const char* kPendingPrefix = "Pending.";
    static constexpr const char* kPendingProfile = "Pending.ProfileBefore";

private:
    // Settles marks that a killed or failed SaveWith left waiting: a profile file changed since
    // they were written holds the reward (only a save after them changes it), so they take their
    // places; an unchanged one does not, so they go. Before anything else saves the profile.
    static void SettlePending();
    static std::string FileFingerprint();

    static inline bool _settled = false;
    // The loaded profile (absent until the first use of Instance).
    static inline records::RecordStore<ProfileData> _instance{
        {kFileName, "profile", "Save file not found ", "Profile not saved: "}};
};

}  // namespace vornix
