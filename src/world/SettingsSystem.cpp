#include "world/SettingsSystem.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"
#include "records/RecordMapping.h"

namespace vornix {

namespace {
// Written as the root's class name and asked for again on reading, so changing it affects files
// already saved.
constexpr const char* kClassName = "Assets.Infrastructure.SettingsSystem.SettingsData";
}  // namespace

records::Document SettingsData::ToDocument() const {
    using namespace records;
    Document doc;
    doc.root = AddObject(doc, kClassName,
                         {{"MusicEnabled", BoolType(), Primitive::Bool(MusicEnabled)},
                          {"SoundsEnabled", BoolType(), Primitive::Bool(SoundsEnabled)},
                          {"GameMode", ClassType(doc, "GameModeId"),
                           AddEnum(doc, "GameModeId", static_cast<int32_t>(GameMode))}});
    return doc;
}

std::optional<SettingsData> SettingsData::FromDocument(const records::Document& doc) {
    records::MappingReader reader(doc);
    const auto root = reader.Root(kClassName);
    if (!root) return std::nullopt;
    SettingsData data;
    root->Get("MusicEnabled", data.MusicEnabled);
    root->Get("SoundsEnabled", data.SoundsEnabled);
    int32_t mode = static_cast<int32_t>(data.GameMode);
    root->GetEnum("GameMode", "GameModeId", mode);
    // Checked before the cast, so no unknown mode gets into the settings. Instance catches this
    // error and falls back to defaults.
    if (!IsGameModeId(mode))
        throw records::RecordError("GameMode " + std::to_string(mode) + " is not a game mode");
    data.GameMode = static_cast<GameModeId>(mode);
    return data;
}

std::string SettingsSystem::FilePath() {
    return engine::Files::Join(engine::Files::DataDir(), kFileName);
}

SettingsData& SettingsSystem::Instance() {
    if (_instance) return *_instance;
    if (_fallback) return *_fallback;
    try {
        _instance = LoadSettings();
    } catch (const records::RecordError& e) {
        _loadError = records::UnreadableFileMessage("settings file", FilePath(), e.what());
        engine::Log::Warning(_loadError);
        // _instance stays empty here, which makes Save refuse, so the defaults do not overwrite
        // the unreadable file.
        _fallback.emplace();
        return *_fallback;
    }
    if (_instance) return *_instance;
    // Must be filled before Save, which calls Instance again and would otherwise recurse without
    // end.
    _instance.emplace();
    Save();
    return *_instance;
}

bool SettingsSystem::Save() {
    // Makes sure loading has been tried, so that an empty _instance below means the file was
    // unreadable.
    Instance();
    if (!_instance) {
        engine::Log::Warning("Settings not saved: " + _loadError);
        return false;
    }
    std::string error;
    if (!records::WriteRecordFile(FilePath(), _instance->ToDocument(), &error)) {
        engine::Log::Warning("Settings not saved: " + error);
        return false;
    }
    return true;
}

std::optional<SettingsData> SettingsSystem::LoadSettings() {
    const auto doc = records::ReadRecordFile(FilePath(), "Settings file not found ");
    if (!doc) return std::nullopt;
    return SettingsData::FromDocument(*doc);
}

void SettingsSystem::ResetForTests() {
    // The next Instance call reads the file again. References handed out earlier are no longer
    // valid after this.
    _instance.reset();
    _fallback.reset();
    _loadError.clear();
}

}  // namespace vornix
