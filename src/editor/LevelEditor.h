#pragma once
// The level editor's controller. An initial screen chooses two, three or four lanes (or loads a
// level) and creates the road; then the traffic runs on the editor's own clock: space pauses and
// resumes, holding the down arrow runs everything backwards, and the keys 1 to 4 open the add-car
// window for a lane, where Q / W pick a car or a truck, the arrows set its speed, return confirms
// and escape cancels. A confirmed car drives onto the road at once at the current clock time and
// its row joins the level, which is then written to the backup file "backupLevel.level". Every
// on-screen button calls the operation it is named after.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/SpawnEnemyRecord.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace vornix {

class EditorWorld;
class EditorSpawningEnemies;
class EditorScrollScript;
class SpawningEnemies;
struct EnemyDataRecord;
struct LevelData;

class LevelEditor : public engine::Behaviour<LevelEditor> {
public:
    static constexpr const char* kBackupName = "backupLevel";
    static constexpr const char* kBackupLevelName = "New Level";
    static constexpr float kStartRoadSpeed = 5;

    // Set in the scene.
    engine::Handle<EditorWorld> World;
    engine::Handle<EditorSpawningEnemies> Enemies;
    // Receives a time-sorted copy of the rows when a level is loaded.
    engine::Handle<SpawningEnemies> ExportEnemiesObject;
    std::vector<engine::Handle<engine::Object>> EnemyCarModels;
    std::vector<engine::Handle<engine::Object>> EnemyTruckModels;
    engine::Handle<EditorScrollScript> Scrollables;
    engine::Handle<engine::Object> TwoLanesTilemap, ThreeLanesTilemap, FourLanesTilemap;
    engine::Handle<engine::Object> InitialScreenUi;
    engine::Handle<engine::Object> AddEnemyCarUi;
    engine::Handle<engine::Object> Clock;
    engine::Handle<engine::Object> LaneTemplate;
    engine::Handle<engine::Object> LanesContainer;
    engine::Handle<engine::Object> SpeedValue;
    // Where the editor tells the designer what a save or load did.
    engine::Handle<engine::Object> StatusText;
    // The lane layouts place lanes this many world units apart.
    float LaneWidth = 1;

    // The editor clock in seconds; negative once rewound past 0.
    float TimeElapsed = 0;
    bool IsRewinding = false;
    // The designer paused with space.
    bool wasPaused = false;
    bool IsCarAddModalActive = false;
    // The name the level is saved and loaded under ("<LevelName>.level").
    std::string LevelName = "Level1";

    // Initial screen.
    void SetTwoLanes();
    void SetThreeLanes();
    void SetFourLanes();
    void CreateButton();
    // Files.
    void LoadBackup();
    void SaveBackup();
    void SaveLevel();
    void LoadLevel();
    void NextLevelName();
    void PreviousLevelName();
    // Add-car window.
    void SelectCar();
    void SelectTruck();
    void SpeedUp();
    void SpeedDown();
    void SpeedUpSmall();
    void SpeedDownSmall();
    void ConfirmAddingCar();
    void CancelAddingCar();
    // Road and clock.
    void ScrollSpeedUp();
    void ScrollSpeedDown();
    void TogglePause();
    void StartRewinding();
    void StopRewinding();
    // The on-screen lane buttons, as the keys 1 to 4.
    void AddCarOnLane1() { AddCarOnLane(0); }
    void AddCarOnLane2() { AddCarOnLane(1); }
    void AddCarOnLane3() { AddCarOnLane(2); }
    void AddCarOnLane4() { AddCarOnLane(3); }

    // A level file's row with its template found by name (cars first, then trucks); the model
    // is absent when no template has that name.
    SpawnEnemyRecord MapSpawnEnemyRecord(const EnemyDataRecord& enemy) const;
    // Opens the add-car window for a lane (0-based) that the road has.
    void AddCarOnLane(int32_t laneNo);
    // A clicked car: its row leaves the level and the backup is written again.
    void DeleteCar(const SpawnEnemyRecord& row);
    // One of the three values 0, 1 and a random x in each channel, in a random order.
    static engine::Color RadomizeColor();

    // Lanes the world has collected, and lanes on the road (also before the road is created).
    int32_t LaneCount() const;
    int32_t LanesOnRoad() const;
    float CarSpeed() const { return _speed; }
    int32_t CarLane() const { return _laneNumber; }
    const engine::Object* SelectedModel() const { return _selectedModel.Get(); }
    // The last thing said to the designer (saved, not found, refused).
    const std::string& Status() const { return _status; }

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void HandleRewinding();
    void HandlePausing();
    void HandleEnemyCarAddition();
    void HandleAddCarModalButtons();
    void SetLanes(int32_t count);
    void CreateLane(float posX, int32_t laneNo);
    void DestroyAllLanes();
    void SetControlsEnabled(bool enabled);
    void ShowScrollSpeed();
    void Highlight(const char* chosen, const char* other);
    bool Save(const std::string& name, const std::string& levelName);
    // Loads "<name>.level" into the editor; false with the status set when it cannot.
    bool Load(const std::string& name);
    void SetStatus(std::string text);

    engine::Handle<engine::Label> _clockTimeText;
    float _speed = 0;
    int32_t _laneNumber = 0;
    engine::Handle<engine::Object> _selectedModel;
    std::string _status;
};

}  // namespace vornix
