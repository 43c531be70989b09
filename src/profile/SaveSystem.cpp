/*
 * Keeps the one profile in memory, loaded from its record file on first use and written back by
 * Save. A file that cannot be read leads to a stand-by profile that is usable but not saved.
 */
#include "profile/SaveSystem.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"

namespace vornix {

std::string SaveSystem::FilePath() {
    return engine::Files::Join(engine::Files::DataDir(), kFileName);
}

ProfileData& SaveSystem::Instance() {
    if (_instance) return *_instance;
    if (_fallback) return *_fallback;
    try {
        _instance = LoadProfile();
    } catch (const records::RecordError& e) {
        _loadError = records::UnreadableFileMessage("profile", FilePath(), e.what());
        engine::Log::Warning(_loadError);
        // Kept apart from `_instance`, so that Save can tell it from a real profile and leaves the
        // unreadable file as it is.
        _fallback.emplace();
        return *_fallback;
    }
    if (_instance) return *_instance;
    // No file yet: a default profile is made and written. It must exist before Save, which calls
    // Instance again and would otherwise recurse without end.
    _instance.emplace();
    Save();
    return *_instance;
}

bool SaveSystem::Save() {
    // Makes sure a load has been tried, so an empty `_instance` below can only mean an unreadable
    // file.
    Instance();
    if (!_instance) {
        engine::Log::Warning("Profile not saved: " + _loadError);
        return false;
    }
    std::string error;
    if (!records::WriteRecordFile(FilePath(), _instance->ToDocument(), &error)) {
        engine::Log::Warning("Profile not saved: " + error);
        return false;
    }
    return true;
}

std::optional<ProfileData> SaveSystem::LoadProfile() {
    const auto doc = records::ReadRecordFile(FilePath(), "Save file not found ");
    if (!doc) return std::nullopt;
    return ProfileData::FromDocument(*doc);
}

RgbArray SaveSystem::ToRgbArray(const engine::Color& color) {
    return {color.r, color.g, color.b};
}

void SaveSystem::ResetForTests() {
    _instance.reset();
    _fallback.reset();
    _loadError.clear();
}

}  // namespace vornix
