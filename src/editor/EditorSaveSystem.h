#pragma once
// Level files "<name>.level" in the data directory.
#include <optional>
#include <string>

#include "editor/LevelData.h"
#include "traffic/SpawnEnemyRecord.h"

namespace vornix {

class EditorSaveSystem {
public:
    static constexpr const char* kExtension = ".level";

    // Writes the level over "<saveFileName>.level". False, with `error` set and a warning
    // logged, when the name is not a plain file name or the file cannot be written.
    static bool Save(const std::string& saveFileName, const LevelData& levelData,
                     std::string* error = nullptr);
    // The level in "<saveFileName>.level"; absent, with a warning, when there is no such file.
    // Throws records::RecordError for a name that is not a plain file name and for a file that
    // cannot be read or holds something else.
    static std::optional<LevelData> Load(const std::string& saveFileName);
    static EnemyDataRecord MapEnemyRecord(const SpawnEnemyRecord& enemy);

    // The file's path; throws records::RecordError when the name would reach outside the data
    // directory (a path separator, "..", an empty name).
    static std::string FilePath(const std::string& saveFileName);
    // Beside "<name>.level", whose layout holds lanes, road speed and cars only, the editor keeps
    // the whole level (police, obstacles, pickups, level time) in the game's level file form.
    static std::string CompanionPath(const std::string& saveFileName) {
        return FilePath(saveFileName) + ".json";
    }
};

}  // namespace vornix
