#pragma once
// The player profile as it is stored in "PlayerData.save".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/GameModes.h"
#include "records/Document.h"

namespace vornix {

// A stored colour: red, green, blue; alpha is not stored.
using RgbArray = std::array<float, 3>;

struct CarData {
    int32_t CarModel = 1;
    int32_t DecalModel = 0;
    RgbArray Color = {255.0f, 255.0f, 255.0f};
    RgbArray DecalColor = {255.0f, 255.0f, 255.0f};

    bool operator==(const CarData&) const = default;
};

struct UnlockedLevel {
    GameModeId GameMode = GameModeId::Normal;
    int32_t Level = 0;

    bool operator==(const UnlockedLevel&) const = default;
};

struct ProfileData {
    int32_t Money = 0;
    CarData Car;
    std::vector<int32_t> PurchasedCars = {1};
    std::vector<int32_t> PurchasedDecals;
    std::vector<GameModeId> UnlockedGameModes = {GameModeId::Normal};
    // One entry per mode; a file may hold null entries, which readers skip.
    std::vector<std::optional<UnlockedLevel>> UnlockedLevels = {
        UnlockedLevel{GameModeId::Normal, 1}, UnlockedLevel{GameModeId::NewGamePlus, 0},
        UnlockedLevel{GameModeId::Hardcore, 0}, UnlockedLevel{GameModeId::TrueGamer, 0}};
    std::vector<std::optional<std::string>> ClaimedAchievements;
    bool ShieldPurchased = false;

    bool operator==(const ProfileData&) const = default;

    // The first entry for the mode, as every reader of the profile takes it; null when none.
    UnlockedLevel* LevelOf(GameModeId mode);

    records::Document ToDocument() const;
    // Absent for a null root; throws records::RecordError for a root that is not a profile.
    static std::optional<ProfileData> FromDocument(const records::Document& doc);
};

}  // namespace vornix
