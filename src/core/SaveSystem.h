#pragma once
// The player profile and its file "PlayerData.save", loaded on first use.
#include <optional>
#include <string>

#include "core/ProfileData.h"
#include "engine/Color.h"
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
    // The profile in the file, absent when there is none (or its root is null). Throws
    // records::RecordError when the file cannot be read or is not a profile.
    static std::optional<ProfileData> LoadProfile();
    static RgbArray ToRgbArray(const engine::Color& color);

    // A message for the player when the file could not be read; empty otherwise.
    static const std::string& LoadError() { return _instance.LoadError(); }
    // True from a failed save until one succeeds; the player has been told.
    static bool SaveFailing() { return _instance.SaveFailing(); }
    static std::string FilePath() { return _instance.FilePath(); }

    static void ResetForTests() { _instance.Reset(); }

private:
    // The loaded profile (absent until the first use of Instance).
    static inline records::RecordStore<ProfileData> _instance{
        {kFileName, "profile", "Save file not found ", "Profile not saved: "}};
};

}  // namespace vornix
