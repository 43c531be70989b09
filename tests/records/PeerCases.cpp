/*
 * Builds the named record values that the tests write, read back and compare. A case's name
 * becomes part of the file names exchanged with the peer, so a changed name or value needs the
 * same change in the C# table. Between them the cases hold defaults, repeated strings, runs of
 * nulls, an empty list and text outside ASCII.
 */
#include "PeerCases.h"

namespace vornix::testing {

std::vector<std::pair<std::string, SettingsData>> SettingsCases() {
    return {
        {"defaults", SettingsData{}},
        {"changed", SettingsData{false, true, GameModeId::Hardcore}},
        {"silent", SettingsData{false, false, GameModeId::TrueGamer}},
    };
}

std::vector<std::pair<std::string, ProfileData>> ProfileCases() {
    ProfileData full;
    full.Money = 123456;
    full.Car = CarData{3, 2, {0.2f, 0.4f, 0.6f}, {1.0f, 0.5f, 0.0f}};
    full.PurchasedCars = {1, 3, 5, 8};
    full.PurchasedDecals = {2, 4};
    full.UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus, GameModeId::Hardcore};
    full.UnlockedLevels = {
        UnlockedLevel{GameModeId::Normal, 30}, UnlockedLevel{GameModeId::NewGamePlus, 30},
        UnlockedLevel{GameModeId::Hardcore, 7}, UnlockedLevel{GameModeId::TrueGamer, 0}};
    // Names repeat here: the bytes agree with the peer's only if both sides treat the second use
    // of a string alike.
    full.ClaimedAchievements = {"FirstLevel", "Millionaire", "FirstLevel",
                                "FirstLevel", "Speedster",   "Millionaire"};
    full.ShieldPurchased = true;

    ProfileData nulls;
    nulls.Money = -5;
    // The nulls form runs of 1, 3 and 2 slots around the two records.
    nulls.UnlockedLevels = {
        std::nullopt, UnlockedLevel{GameModeId::Normal, 4},    std::nullopt, std::nullopt,
        std::nullopt, UnlockedLevel{GameModeId::TrueGamer, 2}, std::nullopt, std::nullopt};
    // After the assignments below two gaps remain: slots 2 to 4 (3 nulls) and slots 6 to 298 (293
    // nulls). The second is over 255, so its count does not fit in one byte.
    nulls.ClaimedAchievements.assign(300, std::nullopt);
    nulls.ClaimedAchievements[0] = "Crash";
    nulls.ClaimedAchievements[1] = "Crash";
    nulls.ClaimedAchievements[5] = "Bomb";
    nulls.ClaimedAchievements[299] = "Crash";
    nulls.UnlockedGameModes = {};

    return {{"defaults", ProfileData{}}, {"full", full}, {"nulls", nulls}};
}

std::vector<std::pair<std::string, LevelData>> LevelCases() {
    LevelData empty;
    empty.LevelName = "Empty road";
    empty.NoOfLanes = 2;
    empty.WorldSpeed = 3.5f;

    LevelData several;
    several.LevelName = "backupLevel";
    several.NoOfLanes = 4;
    several.WorldSpeed = 7.25f;
    // The second field is not in order (1.5, 1.5, 0.5, 9, 12.75), so any sorting on the way would
    // show. The last name has 5 characters but 6 bytes in UTF-8.
    several.Enemies = {
        {"Sedan", 1.5f, 0, 2.0f, {1.0f, 0.0f, 0.0f}},
        {"Truck", 1.5f, 3, 1.25f, {0.2f, 0.4f, 0.6f}},
        {"Sedan", 0.5f, 2, 3.0f, {0.0f, 1.0f, 0.0f}},
        {"Sedan", 9.0f, 1, 2.5f, {0.1f, 0.1f, 0.1f}},
        {"Van \xc3\xa9", 12.75f, 1, 4.0f, {1.0f, 1.0f, 1.0f}},
    };
    return {{"empty", empty}, {"several", several}};
}

std::vector<std::pair<std::string, LevelData>> EditorLevelCases() {
    LevelData backup;
    backup.LevelName = "New Level";
    backup.NoOfLanes = 4;
    backup.WorldSpeed = 6.5f;
    backup.Enemies = {
        {"truck2", 3.25f, 3, 3.5f, {0.0f, 0.4f, 1.0f}},
        {"enemy5", 1.5f, 0, 7.0f, {1.0f, 0.0f, 0.25f}},
        {"enemy1", 1.5f, 2, 6.1f, {0.5f, 1.0f, 0.0f}},
    };
    return {{"backup", backup}};
}

}  // namespace vornix::testing
