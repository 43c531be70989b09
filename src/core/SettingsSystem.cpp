/*
 * Turns the settings into a record document and back, and passes loading and saving on to the
 * shared record store. The store keeps the one copy in memory that Instance hands out by
 * reference, so a change to it reaches the file only through Save.
 */
#include "core/SettingsSystem.h"

#include "records/RecordError.h"
#include "records/RecordMapping.h"

namespace vornix {

namespace {
// Written as the root's class and asked for again on reading, so changing it cuts off files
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
    // The number is checked before the cast, because a file can hold a value that names no mode.
    if (!IsGameModeId(mode))
        throw records::RecordError("GameMode " + std::to_string(mode) + " is not a game mode");
    data.GameMode = static_cast<GameModeId>(mode);
    return data;
}

SettingsData& SettingsSystem::Instance() {
    return _instance.Instance();
}
bool SettingsSystem::Save() {
    return _instance.Save();
}
std::optional<SettingsData> SettingsSystem::LoadSettings() {
    return _instance.Load();
}

}  // namespace vornix
