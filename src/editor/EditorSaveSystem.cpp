/*
 * Saves and loads the editor's level files by name. Both directions go through FilePath, which
 * refuses names that are not plain file names before a path is built. Save turns such a refusal
 * into a false result with a message, while Load lets the exception reach its caller.
 */
#include "editor/EditorSaveSystem.h"

#include "core/SaveSystem.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"

namespace vornix {

std::string EditorSaveSystem::FilePath(const std::string& saveFileName) {
    // Names come from the editor's callers; a level file always lies in the data directory.
    if (saveFileName.empty()) throw records::RecordError("a level file needs a name");
    if (saveFileName.find_first_of("/\\") != std::string::npos)
        throw records::RecordError("the level name \"" + saveFileName +
                                   "\" contains a path separator");
    if (saveFileName == "." || saveFileName == ".." || saveFileName.find('\0') != std::string::npos)
        throw records::RecordError("the level name \"" + saveFileName + "\" is not a file name");
    // The length is counted in bytes and without the extension, which is added below.
    if (saveFileName.size() > 200)
        throw records::RecordError("the level name is longer than 200 characters");
    return engine::Files::Join(engine::Files::DataDir(), saveFileName + kExtension);
}

bool EditorSaveSystem::Save(const std::string& saveFileName, const LevelData& levelData,
                            std::string* error) {
    std::string why;
    bool ok = false;
    // A bad name throws from FilePath before the write starts; catching it here gives it the same
    // report as a failed write.
    try {
        ok = records::WriteRecordFile(FilePath(saveFileName), levelData.ToDocument(), &why);
    } catch (const records::RecordError& e) {
        why = e.what();
    }
    if (!ok) {
        engine::Log::Warning("Level not saved: " + why);
        if (error) *error = why;
    }
    return ok;
}

std::optional<LevelData> EditorSaveSystem::Load(const std::string& saveFileName) {
    const auto doc = records::ReadRecordFile(FilePath(saveFileName), "Save file not found ");
    if (!doc) return std::nullopt;
    return LevelData::FromDocument(*doc);
}

EnemyDataRecord EditorSaveSystem::MapEnemyRecord(const SpawnEnemyRecord& enemy) {
    EnemyDataRecord r;
    // The model is stored by its object's name; when the handle gives no object, the record keeps
    // its default id.
    if (const engine::Object* model = enemy.CarModel.Get()) r.CarModelId = model->name;
    r.SpawnTime = enemy.SpawnTime;
    r.Lane = enemy.Lane;
    r.Speed = enemy.Speed;
    r.Color = SaveSystem::ToRgbArray(enemy.Color);
    return r;
}

}  // namespace vornix
