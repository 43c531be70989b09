#pragma once
// The level editor's controller. An initial screen chooses two, three or four lanes (or loads a
// level) and creates the road; then the traffic runs on the editor's own clock: space pauses and
// resumes, holding the down arrow runs everything backwards, and the keys 1 to 4 open the add-car
// window for a lane, where Q / W pick a car or a truck, the arrows set its speed, return confirms
// and escape cancels. A confirmed car drives onto the road at once at the current clock time and
// its row joins the level, which is then written to the backup file "backupLevel.level". Every
// on-screen button calls the operation it is named after.
//
// Nothing is lost by a click: saving over a file, loading over unsaved work, leaving with unsaved
// work and a lane change that strands cars ask first (the question window); a backup from an
// earlier session, or one that cannot be read, is kept beside the new one; every change, road
// speed included, is backed up. Levels are checked as `levels import` checks them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/LevelFile.h"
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
    // The template names the level scene knows for police cars and obstacles.
    std::vector<std::string> PoliceNames;
    std::vector<std::string> ObstacleNames;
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
    // The question window, with its "QuestionText" label and the three answer buttons.
    engine::Handle<engine::Object> QuestionUi;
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
    // How many seconds of level time the clock moves per second, playing and rewinding.
    float ScrubSpeed = 1;
    // The backup of an earlier session is kept under this name (a number follows when taken).
    static constexpr const char* kEarlierBackupName = "backupLevel-earlier";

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
    // The game's own level of the editor's name (content/levels/Level<N>.json), all four
    // schedules: opened into the editor, and saved back.
    void OpenGameLevel();
    void SaveGameLevel();
    // In the browser: the saved "<LevelName>.level" downloaded, and a level file from the
    // computer brought in (as "uploadedLevel.level") and loaded.
    void DownloadLevel();
    void UploadLevel();
    static constexpr const char* kUploadName = "uploadedLevel";
    // Undo and redo every change to the level (Ctrl+Z, Ctrl+Shift+Z).
    void Undo();
    void Redo();
    // The level's length, in steps of 5 s.
    void LevelTimeUp();
    void LevelTimeDown();
    // Moves the clock to a level time (the timeline strip); the road shows that moment.
    void JumpTo(float seconds);
    // The selected row of any schedule (a car clicked on the road, a mark pressed on the
    // timeline): moved a lane, moved in time by the snap step, set to the clock, deleted (Delete),
    // copied (Ctrl+C) and pasted at the clock (Ctrl+V).
    void MoveSelectedLeft();
    void MoveSelectedRight();
    void MoveSelectedEarlier();
    void MoveSelectedLater();
    void RetimeSelected();
    void DeleteSelected();
    void CopySelected();
    void PasteAtClock();
    // Times placed and moved snap to a grid of SnapStep seconds, or move by a tenth when off.
    void ToggleSnap();
    float SnapStep = 0.25f;
    bool Snapping = false;

    // The schedules, numbered as the timeline's bands.
    enum Kind : int32_t { kEnemy = 0, kPolice = 1, kObstacle = 2, kPickup = 3 };
    struct Selection {
        int32_t Kind = -1;  // none
        size_t Index = 0;
        bool operator==(const Selection&) const = default;
    };
    const Selection& Selected() const { return _selected; }
    void Select(Selection selection);
    // The row of a car clicked on the road.
    void SelectCarRow(const SpawnEnemyRecord& row);
    // The row of a kind nearest a time, if one lies within `tolerance` seconds.
    bool SelectNear(int32_t kind, float time, float tolerance);
    // The schedules the editor keeps beside the enemy rows.
    const LevelDefinition& OtherSchedules() const { return _level; }

    // Runs the game's level scene on this level from the clock's time; its "EDITOR" button
    // comes back here with the level as it was.
    void PlayFromHere();
    // Runs the level solver on the level as it stands: beatable or not, and the slowest
    // reaction that still wins.
    void CheckLevel();

    // A row of any schedule as the timeline shows it.
    struct Mark {
        float Time = 0;
        int32_t Kind = 0;      // 0 enemy car, 1 police car, 2 obstacle, 3 pickup
        bool Flagged = false;  // an enemy car that overlaps another in its lane
        size_t Index = 0;      // the row in its schedule
        bool Selected = false;
    };
    std::vector<Mark> Marks() const;
    // Enemy cars in the same lane closer in time than a car takes to pass its own length.
    int32_t Overlaps() const;
    float LevelLength() const { return _level.LevelTime; }
    // Changes with every change to the level, so that views know when to redraw.
    uint32_t LevelVersion() const { return _version; }
    // Add-car window: what to place (a car or truck, a police car, an obstacle, a pickup), its
    // model and colour.
    void SelectCar();
    void SelectTruck();
    void SelectPolice();
    void SelectObstacle();
    void SelectPickup();
    void NextModel();
    void NextColour();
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
    // 1x, 2x, 4x, 8x and round again.
    void CycleScrubSpeed();
    // Back to the menu; asks first when there is unsaved work.
    void LeaveEditor();
    // The question window's answers: yes (save over, load, leave, move the cars), no (drop the
    // cars) and cancel (nothing changes).
    void AnswerYes();
    void AnswerNo();
    void AnswerCancel();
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
    // The question window is open.
    bool IsAsking() const { return _question != Question::None; }
    // Changes since the level was last saved or loaded under its name.
    bool HasUnsavedWork() const { return _unsaved; }
    // The level as it stands: lanes, road speed, the enemy rows and the other schedules.
    LevelDefinition CurrentDefinition() const;
    size_t UndoSteps() const { return _history.empty() ? 0 : _now; }

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    enum class Question { None, SaveOver, LoadOver, Leave, Lanes, OpenGameOver, SaveGameOver };
    // A state of the level, for undo and redo.
    struct Snapshot {
        std::vector<SpawnEnemyRecord> rows;
        int32_t lanes = 0;
        float roadSpeed = 0;
        LevelDefinition rest;
    };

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
    LevelData CurrentLevel(const std::string& levelName) const;
    bool Write(const std::string& name, const std::string& levelName);
    // Loads "<name>.level" into the editor, replacing its level; false with the status set when
    // it cannot (missing, unreadable or refused by the checks: then nothing changes).
    bool Load(const std::string& name);
    void RequestLoad(const std::string& name);
    void ApplyLanes(int32_t count);
    // Moves a backup this session did not write aside before the first write over it.
    bool KeepEarlierBackup();
    // Every change: it is unsaved, and it is backed up.
    void Changed();
    void Ask(Question question, const std::string& text, const std::string& yes,
             const std::string& no = "");
    void CloseQuestion();
    void SetStatus(std::string text);
    void HandleShortcuts();
    void ShowLevelTime();
    void ShowChoice();
    // Takes police, obstacles, pickups and level time from the file beside "<name>.level";
    // empty when done or there is none, else what went wrong, for the status.
    std::string ReadCompanion(const std::string& name);
    void ShowSelection();
    size_t RowCount(int32_t kind) const;
    float* TimeOf(const Selection& s);
    int32_t* LaneOf(const Selection& s);
    float Snapped(float time) const;
    float ObstacleX(int32_t lane) const;
    // Takes the level back from a run started with PlayFromHere.
    void ReturnFromPlaytest();
    bool OpenGame(int32_t number);
    bool WriteGame(int32_t number);
    // Puts a definition's lanes, road speed and rows into the editor; false, with the status
    // set, when a row names no template.
    bool Apply(const LevelDefinition& level, const std::string& what);
    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);
    // Starts the undo history afresh from the level as it stands.
    void ResetHistory();

    engine::Handle<engine::Label> _clockTimeText;
    Question _question = Question::None;
    std::string _pendingName;  // the file a question is about
    int32_t _pendingLanes = 0;
    bool _unsaved = false;
    // The file under the editor's name was loaded or saved this session: saving over it again
    // needs no question.
    std::string _savedAs;
    // The backup on disk is this session's own (or was loaded by it).
    bool _backupIsOurs = false;
    // What the editor does not place itself: police, obstacles, pickups, level time, music...,
    // kept from the game level it opened and written back with it.
    LevelDefinition _level;
    int32_t _openedGame = 0;
    std::vector<Snapshot> _history;
    size_t _now = 0;
    uint32_t _version = 1;
    bool _returnChecked = false;
    bool _waitingForUpload = false;
    int32_t _kind = kEnemy;     // what the add window places
    size_t _modelIndex = 0;     // police or obstacle name, or pickup kind
    int32_t _colourIndex = -1;  // a chosen colour of the palette; -1: random
    Selection _selected;
    Selection _clipboard;
    SpawnEnemyRecord _clipEnemy;
    AuthoredRow<SpawnPoliceRecord> _clipPolice;
    AuthoredRow<SpawnObstacleRecord> _clipObstacle;
    SpawnPickupRecord _clipPickup;
    bool _restoring = false;  // undo and redo put a state back without recording it again
    float _speed = 0;
    int32_t _laneNumber = 0;
    engine::Handle<engine::Object> _selectedModel;
    std::string _status;
};

}  // namespace vornix
