#pragma once
// The player's settings and their file "Vornix.settings", loaded on first use.
#include <optional>
#include <string>

#include "core/GameModes.h"
#include "records/Document.h"
#include "records/RecordStore.h"

namespace vornix {

struct SettingsData {
    bool MusicEnabled = true;
    bool SoundsEnabled = true;
    GameModeId GameMode = GameModeId::Normal;

    bool operator==(const SettingsData&) const = default;

    records::Document ToDocument() const;
    // Absent for a null root; throws records::RecordError for a root of another class.
    static std::optional<SettingsData> FromDocument(const records::Document& doc);
};

class SettingsSystem {
public:
    static constexpr const char* kFileName = "Vornix.settings";

    // Loads the settings, or creates and saves the defaults when there is no file. When the file
    // cannot be read, play goes on with defaults that are never saved over it (see LoadError).
    static SettingsData& Instance();
    // Writes the settings over the file. False, with a logged warning, when it cannot or when the
    // file could not be read and is being kept.
    static bool Save();
    // The settings in the file, absent when there is none (or its root is null). Throws
    // records::RecordError when the file cannot be read.
    static std::optional<SettingsData> LoadSettings();

    // A message for the player when the file could not be read; empty otherwise.
    static const std::string& LoadError() { return _instance.LoadError(); }
    static std::string FilePath() { return _instance.FilePath(); }

    static void ResetForTests() { _instance.Reset(); }

private:
    // The loaded settings (absent until the first use of Instance).
    static inline records::RecordStore<SettingsData> _instance{
        {kFileName, "settings file", "Settings file not found ", "Settings not saved: "}};
};

}  // namespace vornix
