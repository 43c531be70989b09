/*
 * Runs the level editor: clock, road, add-car window, selection, undo, backup and files. The level
 * lives in three places: cars in the spawner's Enemies, lanes and road speed in the world, the
 * rest in _level; CurrentDefinition and Take put them together. An edit changes its place first
 * and then calls Changed, which records a snapshot and writes the backup. OnFrame moves the clock,
 * handles keys, then makes cars and road follow. Questions do not block: Ask opens a window, and
 * an Answer method carries on later with the pending value.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GameModes.h"
#include "core/SceneNames.h"
#include "editor/EditorPlaytest.h"
#include "editor/EditorSaveSystem.h"
#include "editor/EditorScrollScript.h"
#include "editor/EditorSpawningEnemies.h"
#include "editor/EditorWorld.h"
#include "editor/LevelData.h"
#include "editor/LevelWriter.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "records/RecordError.h"
#include "world/Player.h"
#include "world/PlayerControls.h"

namespace vornix {
namespace {

// The shortest decimal text that reads back as the same float ("12.5", "-0.25", "5").
std::string Decimal(double value) {
    // The shortest form of a double needs fewer than 32 characters, so "?" is only a fallback.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Decimal(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Takes null and objects without a label quietly, so the result of a lookup by name can be passed
// straight in.
void SetText(engine::Object* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Label>()) label->text = text;
}

// Rows have no identity of their own, so their content stands in for it. Exact float comparison
// works because the rows compared are copies, not recomputed values. Two identical rows cannot be
// told apart, and the callers here take the first match.
bool SameRow(const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
    // Alpha is left out: spawning sets it to 1 in the copy the car came from.
    return a.CarModel == b.CarModel && a.SpawnTime == b.SpawnTime && a.Lane == b.Lane &&
           a.Speed == b.Speed && a.Color.r == b.Color.r && a.Color.g == b.Color.g &&
           a.Color.b == b.Color.b;
}

// Handles whose object is gone are skipped. With two templates of one name the first wins; null
// means no match, which the callers use to try the next list.
engine::Object* FindModel(const std::vector<engine::Handle<engine::Object>>& models,
                          const std::string& name) {
    for (const auto& model : models)
        if (engine::Object* o = model.Get(); o && o->name == name) return o;
    return nullptr;
}

}  // namespace

void LevelEditor::OnStart() {
    if (engine::Object* screen = InitialScreenUi.Get()) screen->SetActive(true);
    if (EditorScrollScript* road = Scrollables.Get()) road->Speed = kStartRoadSpeed;
    if (EditorWorld* world = World.Get()) world->IsLevelEditor = true;
    if (engine::Object* clock = Clock.Get()) _clockTimeText = clock->GetComponent<engine::Label>();
    ShowScrollSpeed();
    ShowLevelTime();
    SetText(engine::FindByName("LevelNameText"), LevelName);
    // Comes last, so that the snapshot undo can go back to already holds the road speed and lanes
    // as the editor starts with them.
    ResetHistory();
}

void LevelEditor::OnFrame() {
    // After every start step (the spawner sorts its rows when it starts).
    if (!_returnChecked) {
        // Set before the call, so the check runs once even when there is no playtest to come back
        // from.
        _returnChecked = true;
        ReturnFromPlaytest();
    }
    if (_waitingForUpload && engine::Platform::PickedFileArrived()) {
        _waitingForUpload = false;
        // Goes through RequestLoad, not Load, so unsaved work is asked about before the uploaded
        // file replaces it.
        RequestLoad(kUploadName);
    }
    // The clock moves first. The handlers below read TimeElapsed, for instance to time a new car,
    // and the cars and road at the end of the frame are placed from the same value.
    HandleRewinding();
    HandlePausing();
    HandleEnemyCarAddition();
    HandleAddCarModalButtons();
    HandleShortcuts();
    if (const engine::Object* window = AddEnemyCarUi.Get(); window && window->ActiveInHierarchy()) {
        // Rounded to one decimal, halves to even: three small steps up from 4 show 4.3.
        double shown = std::nearbyint(static_cast<double>(_speed) * 10) / 10;
        if (shown == 0) shown = 0;  // no "-0"
        SetText(SpeedValue.Get(), Decimal(shown));
    }
    if (engine::Label* clock = _clockTimeText.Get()) clock->text = Decimal(TimeElapsed);
    // The road and every car follow the clock just set, so what is shown is what the clock says.
    if (EditorSpawningEnemies* spawner = Enemies.Get()) spawner->ShowAt(TimeElapsed);
    if (EditorScrollScript* road = Scrollables.Get()) road->ShowAt(TimeElapsed);
}

void LevelEditor::HandleRewinding() {
    // At a ScrubSpeed of 4, a frame of 0.02 s moves the clock by 0.08 s, forwards or back. Nothing
    // stops it at 0, so rewinding can make it negative; that is why adding and pasting test for a
    // clock before the start.
    const float delta = engine::Time::Delta() * ScrubSpeed;
    TimeElapsed += IsRewinding ? -delta : delta;
    // A key let go of while a window is open is let go of all the same.
    if (engine::Input::GetKeyUp(engine::Key::Down)) StopRewinding();
    if (IsCarAddModalActive || IsAsking()) return;
    if (engine::Input::GetKeyDown(engine::Key::Down)) StartRewinding();
}

void LevelEditor::StartRewinding() {
    if (IsCarAddModalActive || IsAsking()) return;
    // A paused editor has to run while it rewinds. wasPaused stays true, which tells StopRewinding
    // to stop time again.
    if (wasPaused) engine::Time::SetScale(1);
    IsRewinding = true;
    if (EditorScrollScript* road = Scrollables.Get()) road->isRewinding = true;
}

void LevelEditor::StopRewinding() {
    // The key's release and AddCarOnLane both call this without asking whether a rewind is on, and
    // then the time scale must stay as it is.
    if (!IsRewinding) return;
    if (wasPaused) engine::Time::SetScale(0);
    IsRewinding = false;
    if (EditorScrollScript* road = Scrollables.Get()) road->isRewinding = false;
}

void LevelEditor::HandlePausing() {
    if (engine::Input::GetKeyDown(engine::Key::Space)) TogglePause();
}

// Decides by the live time scale, not by wasPaused, because AddCarOnLane stops time without
// touching that flag.
void LevelEditor::TogglePause() {
    if (IsCarAddModalActive || IsAsking()) return;
    // The editor runs at 1 whatever the game mode.
    if (engine::Time::Scale() != 0) {
        wasPaused = true;
        engine::Time::SetScale(0);
    } else {
        wasPaused = false;
        engine::Time::SetScale(1);
    }
}

void LevelEditor::CycleScrubSpeed() {
    // Steps through 1, 2, 4 and 8, then starts again at 1.
    ScrubSpeed = ScrubSpeed >= 8 ? 1 : ScrubSpeed * 2;
    SetText(engine::FindByName("ScrubSpeedValue"), Decimal(ScrubSpeed) + "X");
}

void LevelEditor::HandleEnemyCarAddition() {
    using engine::Input::GetKeyDown;
    if (IsCarAddModalActive || IsAsking()) return;
    const int32_t lanes = LaneCount();
    if (GetKeyDown(engine::Key::Num1)) AddCarOnLane(0);
    if (GetKeyDown(engine::Key::Num2)) AddCarOnLane(1);
    // Keys 3 and 4 need a road that wide. AddCarOnLane checks the range again, which covers keys 1
    // and 2 while there is no road.
    if (GetKeyDown(engine::Key::Num3) && lanes > 2) AddCarOnLane(2);
    if (GetKeyDown(engine::Key::Num4) && lanes > 3) AddCarOnLane(3);
}

// Runs after HandleEnemyCarAddition in the same frame, so a window just opened by a number key
// already takes these keys.
void LevelEditor::HandleAddCarModalButtons() {
    using engine::Input::GetKeyDown;
    if (!IsCarAddModalActive) return;
    if (GetKeyDown(engine::Key::Q)) SelectCar();
    if (GetKeyDown(engine::Key::W)) SelectTruck();
    if (GetKeyDown(engine::Key::Right)) SpeedUpSmall();
    if (GetKeyDown(engine::Key::Left)) SpeedDownSmall();
    if (GetKeyDown(engine::Key::Return)) ConfirmAddingCar();
    if (GetKeyDown(engine::Key::Escape)) CancelAddingCar();
}

// Counts the lanes the world has collected, which is 0 until CreateButton calls InitializeLanes.
// LanesOnRoad counts the lane objects instead and gives a number before that.
int32_t LevelEditor::LaneCount() const {
    const EditorWorld* world = World.Get();
    return world ? static_cast<int32_t>(world->Lanes.size()) : 0;
}

void LevelEditor::AddCarOnLane(int32_t laneNo) {
    // Not before the road exists, nor for a lane it does not have: the car would have nowhere
    // to drive.
    if (laneNo < 0 || laneNo >= LaneCount() || IsAsking()) return;
    // The game refuses a car before the level starts; say so before the car is chosen.
    if (!(TimeElapsed >= 0)) {
        SetStatus("A car cannot start before the level: the clock is at " + Decimal(TimeElapsed) +
                  " s");
        return;
    }
    // Rewinding ends with the window: its key may be let go of while the window is open.
    StopRewinding();
    // Time stands still while the window is open, so the row gets the time at which the window was
    // opened.
    engine::Time::SetScale(0);
    if (engine::Object* window = AddEnemyCarUi.Get()) window->SetActive(true);
    IsCarAddModalActive = true;
    SetControlsEnabled(false);
    _laneNumber = laneNo;
    // -1 stands for a random colour, drawn on confirming; NextColour moves on from it to the
    // palette.
    _colourIndex = -1;
    SelectCar();
    const EditorWorld* world = World.Get();
    // A new car is offered at the road's own speed, and the speed buttons change it from there.
    _speed = world ? world->ScrollSpeed : 0;
}

namespace {

// The colours NextColour steps through; a new car otherwise gets a random one.
constexpr engine::Color kPalette[] = {
    {1, 0, 0, 1},    {1, 0.55f, 0, 1},    {1, 0.85f, 0, 1}, {0.1f, 0.8f, 0.2f, 1},
    {0, 0.6f, 1, 1}, {0.35f, 0.2f, 1, 1}, {1, 1, 1, 1},     {0.15f, 0.15f, 0.15f, 1}};
// Indexed by the kind constants, so the order here has to follow theirs.
constexpr const char* kKindNames[] = {"CAR", "POLICE", "OBSTACLE", "PICKUP"};

}  // namespace

// Refreshes the window's title, model name and preview tint from _kind, _modelIndex,
// _selectedModel and _colourIndex. It changes none of them, so each method that alters the choice
// calls it afterwards.
void LevelEditor::ShowChoice() {
    std::string title = kKindNames[_kind];
    std::string model;
    if (_kind == kEnemy) {
        if (const engine::Object* m = _selectedModel.Get()) model = m->name;
        // Trucks share kEnemy with cars; a template name that begins with "truck" is what tells
        // them apart here.
        if (model.rfind("truck", 0) == 0) title = "TRUCK";
    } else if (_kind == kPolice && !PoliceNames.empty()) {
        model = PoliceNames[_modelIndex % PoliceNames.size()];
    } else if (_kind == kObstacle && !ObstacleNames.empty()) {
        model = ObstacleNames[_modelIndex % ObstacleNames.size()];
    } else if (_kind == kPickup) {
        model =
            std::string(PickupTypeName(static_cast<PickupType>(_modelIndex % kPickupTypeCount)));
    }
    // Enemy cars alone carry a colour, so the other kinds show just their name.
    if (_kind == kEnemy) model += _colourIndex < 0 ? ", random colour" : ", chosen colour";
    SetText(engine::FindByName("AddCarTitle"),
            title + " ON LANE " + std::to_string(_laneNumber + 1));
    SetText(engine::FindByName("ModelName"), model);
    if (_kind != kEnemy) {
        // Only cars and trucks have a picture here.
        for (const char* name : {"ModelPreview", "ModelPreviewGlass"})
            if (engine::Object* o = engine::FindByName(name))
                if (auto* image = o->GetComponent<engine::UIImage>()) image->sprite = nullptr;
    }
    // The tint is a neutral grey while the colour is random, since the real one is not known until
    // the car is confirmed.
    if (engine::Object* o = engine::FindByName("ModelPreview"))
        if (auto* image = o->GetComponent<engine::UIImage>())
            image->color =
                _colourIndex < 0 ? engine::Color{0.75f, 0.77f, 0.8f, 1} : kPalette[_colourIndex];
}

void LevelEditor::SelectPolice() {
    if (PoliceNames.empty()) return;
    // The first press picks entry 0 and further presses step on: with three names the index goes
    // 0, 1, 2, 0. Coming from another kind starts over at 0, because _modelIndex is shared and may
    // hold a position in a different list.
    _modelIndex = _kind == kPolice ? (_modelIndex + 1) % PoliceNames.size() : 0;
    _kind = kPolice;
    ShowChoice();
}

void LevelEditor::SelectObstacle() {
    if (ObstacleNames.empty()) return;
    _modelIndex = _kind == kObstacle ? (_modelIndex + 1) % ObstacleNames.size() : 0;
    _kind = kObstacle;
    ShowChoice();
}

// Pickup types are a fixed set, not a list from the scene, so there is no empty case to leave
// early.
void LevelEditor::SelectPickup() {
    _modelIndex = _kind == kPickup ? (_modelIndex + 1) % kPickupTypeCount : 0;
    _kind = kPickup;
    ShowChoice();
}

// For police, obstacles and pickups the matching Select method already steps on when its kind is
// the chosen one. Cars and trucks need their own search, as SelectCar and SelectTruck pick at
// random.
void LevelEditor::NextModel() {
    if (_kind == kPolice) return SelectPolice();
    if (_kind == kObstacle) return SelectObstacle();
    if (_kind == kPickup) return SelectPickup();
    // The next template of the list the chosen one is in.
    for (const auto* list : {&EnemyCarModels, &EnemyTruckModels})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] == _selectedModel) {
                // Wraps from the last template to the first and stays within the list, so stepping
                // through cars never leads to a truck.
                _selectedModel = (*list)[(i + 1) % list->size()];
                Highlight(list == &EnemyCarModels ? "SelectCarButton" : "SelectTruckButton",
                          list == &EnemyCarModels ? "SelectTruckButton" : "SelectCarButton");
                return;
            }
}

void LevelEditor::NextColour() {
    // From -1 the first press gives entry 0, and after the last entry it wraps to 0. Random comes
    // back when the window is opened again.
    _colourIndex = (_colourIndex + 1) % static_cast<int32_t>(std::size(kPalette));
    ShowChoice();
}

// Each press draws a template at random, possibly the same one; NextModel is the way to step
// through them in order.
void LevelEditor::SelectCar() {
    if (EnemyCarModels.empty()) return;
    _selectedModel = EnemyCarModels[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(EnemyCarModels.size())))];
    // Set before Highlight, whose call to ShowChoice goes by _kind: with the old kind the title
    // would be wrong and the preview pictures would be cleared.
    _kind = kEnemy;
    Highlight("SelectCarButton", "SelectTruckButton");
}

void LevelEditor::SelectTruck() {
    if (EnemyTruckModels.empty()) return;
    _selectedModel = EnemyTruckModels[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(EnemyTruckModels.size())))];
    _kind = kEnemy;
    Highlight("SelectTruckButton", "SelectCarButton");
}

// Marks one button white and the other grey, then refreshes the texts and the preview. The sprites
// are set after ShowChoice, which brings the picture back when the previous kind had none.
void LevelEditor::Highlight(const char* chosen, const char* other) {
    if (engine::Object* o = engine::FindByName(chosen))
        if (auto* button = o->GetComponent<engine::Button>()) button->normalColor = {1, 1, 1, 1};
    if (engine::Object* o = engine::FindByName(other))
        if (auto* button = o->GetComponent<engine::Button>())
            button->normalColor = {0.55f, 0.55f, 0.6f, 1};
    ShowChoice();
    // The chosen model, drawn in the window.
    const engine::Object* model = _selectedModel.Get();
    if (!model) return;
    if (engine::Object* o = engine::FindByName("ModelPreview"))
        if (auto* image = o->GetComponent<engine::UIImage>())
            image->sprite = engine::Assets::FindSprite(model->name + "_color");
    if (engine::Object* o = engine::FindByName("ModelPreviewGlass"))
        if (auto* image = o->GetComponent<engine::UIImage>())
            image->sprite = engine::Assets::FindSprite(model->name + "_nocolor");
}

void LevelEditor::SpeedUp() {
    _speed += 1.0f;
}
// A car drives down the road: its speed stays above 0, as the game asks.
constexpr float kSlowestCar = 0.1f;

// Stops at the slowest speed: 1.5 goes to 0.5, and 0.5 goes to 0.1 instead of below 0.
void LevelEditor::SpeedDown() {
    _speed = std::max(kSlowestCar, _speed - 1.0f);
}
void LevelEditor::SpeedUpSmall() {
    _speed += 0.1f;
}
// A speed of 0.3 goes to about 0.2, while 0.15 would reach 0.05 and is set to 0.1. The small
// margin keeps a result just under 0.1 from rounding out of the comparison.
void LevelEditor::SpeedDownSmall() {
    // Within float error of the slowest speed it is the slowest speed.
    _speed = _speed - 0.1f < kSlowestCar - 1e-4f ? kSlowestCar : _speed - 0.1f;
}

// Deals the values 0, 1 and one random number to the three channels in random order, so each
// colour has one full and one empty channel. With 0.4 drawn, a result could be red 1, green 0.4,
// blue 0.
engine::Color LevelEditor::RadomizeColor() {
    std::vector<float> values = {0.0f, 1.0f, engine::Random::Range(0.0f, 1.0f)};
    engine::Color c;
    c.r = values[static_cast<size_t>(engine::Random::Range(0, 3))];
    // Removing the value just used keeps the next draw from repeating it. The search cannot fail,
    // since c.r was taken from this same vector; after it two values are left, then one.
    values.erase(std::find(values.begin(), values.end(), c.r));
    c.g = values[static_cast<size_t>(engine::Random::Range(0, 2))];
    values.erase(std::find(values.begin(), values.end(), c.g));
    c.b = values[0];
    c.a = 1;
    return c;
}

// Turns the window's choice into a row of the kind selected, selects that row and closes the
// window. Enemy cars go to the spawner, the other kinds into _level.
void LevelEditor::ConfirmAddingCar() {
    if (!IsCarAddModalActive) return;
    // Snapping may move the row slightly away from the clock, so a car rounded to a later time
    // shows up once the clock gets there.
    const float time = Snapped(TimeElapsed);
    if (_kind == kEnemy) {
        SpawnEnemyRecord row;
        row.CarModel = _selectedModel;
        row.Color = _colourIndex < 0 ? RadomizeColor() : kPalette[_colourIndex];
        row.Speed = _speed;
        row.Lane = _laneNumber;
        row.SpawnTime = time;
        if (EditorSpawningEnemies* spawner = Enemies.Get()) {
            spawner->Enemies.push_back(row);
            // On the road at once, at the clock's time.
            spawner->ShowAt(TimeElapsed);
            // New rows go at the end, so the last index is the one just added.
            _selected = {kEnemy, spawner->Enemies.size() - 1};
        }
    } else if (_kind == kPolice && !PoliceNames.empty()) {
        // Police come up from behind and follow the player after a while, as in the game's levels.
        _level.Police.push_back({PoliceNames[_modelIndex % PoliceNames.size()],
                                 {nullptr, time, _laneNumber, _speed, true, 2.0f, 1.0f}});
        _selected = {kPolice, _level.Police.size() - 1};
    } else if (_kind == kObstacle && !ObstacleNames.empty()) {
        _level.Obstacles.push_back({ObstacleNames[_modelIndex % ObstacleNames.size()],
                                    {nullptr, time, ObstacleX(_laneNumber)}});
        _selected = {kObstacle, _level.Obstacles.size() - 1};
    } else if (_kind == kPickup) {
        const auto type = static_cast<PickupType>(_modelIndex % kPickupTypeCount);
        // Money is an amount, the others seconds of their effect.
        _level.Pickups.push_back(
            {type, time, _laneNumber, type == PickupType::Money ? 20.0f : 5.0f});
        _selected = {kPickup, _level.Pickups.size() - 1};
    }
    if (engine::Object* window = AddEnemyCarUi.Get()) window->SetActive(false);
    IsCarAddModalActive = false;
    // Called after the row is in place, because the snapshot and the backup are taken from the
    // current state.
    Changed();
    SetControlsEnabled(true);
}

// Nothing is added while the window is open, so closing it is enough; no snapshot or backup is
// needed.
void LevelEditor::CancelAddingCar() {
    if (engine::Object* window = AddEnemyCarUi.Get()) window->SetActive(false);
    IsCarAddModalActive = false;
    SetControlsEnabled(true);
}

void LevelEditor::SetControlsEnabled(bool enabled) {
    if (auto* controls = engine::Find<PlayerControls>()) controls->SetEnabled(enabled);
}

float LevelEditor::Snapped(float time) const {
    if (!Snapping || !(SnapStep > 0)) return time;
    return std::max(0.0f, std::round(time / SnapStep) * SnapStep);
}

// Gives the centre of a lane, with the road centred on 0: on four lanes, lane 0 is at -1.5 lane
// widths and lane 3 at 1.5. Without a road it counts as one lane, so lane 0 is at 0. CreateLane
// gets the same positions from ApplyLanes, and the two formulas must agree.
float LevelEditor::ObstacleX(int32_t lane) const {
    const int32_t lanes = std::max(LaneCount(), 1);
    return (static_cast<float>(lane) - 0.5f * static_cast<float>(lanes - 1)) * LaneWidth;
}

// An unknown kind, such as that of an empty selection, has 0 rows. Every index is then out of
// range, so the methods that compare with this count need no separate test for nothing selected.
size_t LevelEditor::RowCount(int32_t kind) const {
    switch (kind) {
        case kEnemy:
            return Enemies.Get() ? Enemies.Get()->Enemies.size() : 0;
        case kPolice:
            return _level.Police.size();
        case kObstacle:
            return _level.Obstacles.size();
        case kPickup:
            return _level.Pickups.size();
        default:
            return 0;
    }
}

// Points into the row itself, so callers can read or change the time in place. The pointer holds
// only until rows are added or removed; null means that the selection names no row.
float* LevelEditor::TimeOf(const Selection& s) {
    if (s.Index >= RowCount(s.Kind)) return nullptr;
    switch (s.Kind) {
        case kEnemy:
            return &Enemies.Get()->Enemies[s.Index].SpawnTime;
        case kPolice:
            return &_level.Police[s.Index].Row.SpawnTime;
        case kObstacle:
            return &_level.Obstacles[s.Index].Row.SpawnTime;
        case kPickup:
            return &_level.Pickups[s.Index].SpawnTime;
        default:
            return nullptr;
    }
}

// Null has two meanings: no such row, or an obstacle, which is placed by x and not by lane. The
// move methods try this first and then test for an obstacle.
int32_t* LevelEditor::LaneOf(const Selection& s) {
    if (s.Index >= RowCount(s.Kind)) return nullptr;
    switch (s.Kind) {
        case kEnemy:
            return &Enemies.Get()->Enemies[s.Index].Lane;
        case kPolice:
            return &_level.Police[s.Index].Row.Lane;
        case kPickup:
            return &_level.Pickups[s.Index].Lane;
        default:
            return nullptr;  // obstacles lie anywhere across the road
    }
}

// An index out of range clears the selection instead of keeping a stale one. Selecting raises
// _version but is no edit, so it makes no snapshot and no backup.
void LevelEditor::Select(Selection selection) {
    _selected = selection.Index < RowCount(selection.Kind) ? selection : Selection{};
    ++_version;
    ShowSelection();
}

void LevelEditor::ShowSelection() {
    Selection s = _selected;
    const float* time = TimeOf(s);
    // Rows can go while one is selected, so a selection without a row is cleared here.
    if (!time) {
        _selected = {};
        return;
    }
    std::string where;
    // TimeOf has already found the row, so no lane here means an obstacle, and reading
    // _level.Obstacles in the other branch is within range.
    if (const int32_t* lane = LaneOf(s))
        where = "lane " + std::to_string(*lane + 1);
    else
        where = "x " + Decimal(_level.Obstacles[s.Index].Row.XCoord);
    std::string kind = kKindNames[s.Kind];
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Lanes and rows are shown counting from 1: police index 1 on lane 2 reads "Selected police 2:
    // lane 3", followed by its time.
    SetStatus("Selected " + kind + " " + std::to_string(s.Index + 1) + ": " + where + " at " +
              Decimal(*time) + " s");
}

// Finds the row by content, because a clicked car carries a copy of its row and not an index. Of
// identical rows the first is selected.
void LevelEditor::SelectCarRow(const SpawnEnemyRecord& row) {
    if (IsAsking() || IsCarAddModalActive) return;
    const EditorSpawningEnemies* spawner = Enemies.Get();
    if (!spawner) return;
    for (size_t i = 0; i < spawner->Enemies.size(); ++i)
        if (SameRow(spawner->Enemies[i], row)) return Select({kEnemy, i});
}

// Picks the row of one kind closest to the given time, no further off than the tolerance. Returns
// false and leaves the selection alone when none is that close.
bool LevelEditor::SelectNear(int32_t kind, float time, float tolerance) {
    Selection best;
    float bestGap = tolerance;
    for (size_t i = 0; i < RowCount(kind); ++i) {
        const float gap = std::abs(*TimeOf({kind, i}) - time);
        // The tolerance is the first limit and counts as near enough; of two rows equally far
        // away, the later index wins.
        if (gap <= bestGap) {
            bestGap = gap;
            best = {kind, i};
        }
    }
    if (best.Kind < 0) return false;
    Select(best);
    return true;
}

void LevelEditor::MoveSelectedLeft() {
    if (IsAsking() || IsCarAddModalActive) return;
    if (int32_t* lane = LaneOf(_selected)) {
        // A car already on the first lane does not move, and returning here avoids a snapshot that
        // would change nothing.
        if (*lane == 0) return;
        --*lane;
    } else if (_selected.Kind == kObstacle && _selected.Index < _level.Obstacles.size()) {
        float& x = _level.Obstacles[_selected.Index].Row.XCoord;
        // Obstacles move by a whole lane width and stop at the centre of the first lane.
        x = std::max(x - LaneWidth, ObstacleX(0));
    } else {
        return;
    }
    Changed();
    ShowSelection();
}

void LevelEditor::MoveSelectedRight() {
    if (IsAsking() || IsCarAddModalActive) return;
    if (int32_t* lane = LaneOf(_selected)) {
        // Lanes count from 0, so on a 3-lane road a car on lane 2 stays. Without a road the count
        // is 0 and no car moves.
        if (*lane + 1 >= LaneCount()) return;
        ++*lane;
    } else if (_selected.Kind == kObstacle && _selected.Index < _level.Obstacles.size()) {
        float& x = _level.Obstacles[_selected.Index].Row.XCoord;
        x = std::min(x + LaneWidth, ObstacleX(LaneCount() - 1));
    } else {
        return;
    }
    // Changed comes after the move, so that the snapshot holds the new position.
    Changed();
    ShowSelection();
}

void LevelEditor::MoveSelectedEarlier() {
    if (IsAsking() || IsCarAddModalActive) return;
    float* time = TimeOf(_selected);
    if (!time) return;
    *time = std::max(0.0f, Snapped(*time - (Snapping ? SnapStep : 0.1f)));
    Changed();
    ShowSelection();
}

void LevelEditor::MoveSelectedLater() {
    if (IsAsking() || IsCarAddModalActive) return;
    float* time = TimeOf(_selected);
    if (!time) return;
    *time = Snapped(*time + (Snapping ? SnapStep : 0.1f));
    Changed();
    ShowSelection();
}

// Moves the selected row to the clock's time; nothing happens while the clock is before the start
// of the level.
void LevelEditor::RetimeSelected() {
    if (IsAsking() || IsCarAddModalActive || !(TimeElapsed >= 0)) return;
    float* time = TimeOf(_selected);
    if (!time) return;
    *time = Snapped(TimeElapsed);
    Changed();
    ShowSelection();
}

void LevelEditor::DeleteSelected() {
    if (IsAsking() || IsCarAddModalActive || _selected.Index >= RowCount(_selected.Kind)) return;
    // One generic lambda serves the four row types. The index was checked against RowCount above,
    // so the erase is in range.
    const auto at = [&](auto& rows) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(_selected.Index));
    };
    switch (_selected.Kind) {
        case kEnemy:
            // RowCount gives 0 for cars when there is no spawner, so reaching this case means
            // there is one.
            at(Enemies.Get()->Enemies);
            break;
        case kPolice:
            at(_level.Police);
            break;
        case kObstacle:
            at(_level.Obstacles);
            break;
        case kPickup:
            at(_level.Pickups);
            break;
        default:
            return;
    }
    // Set before Changed, so that a message from writing the backup replaces this one and is not
    // hidden by it.
    SetStatus("Deleted (undo brings it back)");
    // After the erase the old index would name the next row or none.
    _selected = {};
    Changed();
}

// Copies the row's values, so deleting or editing the original later does not alter the copy.
// _clipboard.Kind records which of the four _clip members is the valid one; its Index is not used
// when pasting.
void LevelEditor::CopySelected() {
    if (_selected.Index >= RowCount(_selected.Kind)) return;
    _clipboard = _selected;
    switch (_selected.Kind) {
        case kEnemy:
            _clipEnemy = Enemies.Get()->Enemies[_selected.Index];
            break;
        case kPolice:
            _clipPolice = _level.Police[_selected.Index];
            break;
        case kObstacle:
            _clipObstacle = _level.Obstacles[_selected.Index];
            break;
        case kPickup:
            _clipPickup = _level.Pickups[_selected.Index];
            break;
        default:
            return;
    }
    SetStatus("Copied; paste puts it at the clock's time");
}

// Adds the copied row again at the clock's time and selects it. The clipboard stays, so one copy
// can be pasted many times. It needs a road, so LaneCount() - 1 below is at least 0.
void LevelEditor::PasteAtClock() {
    if (IsAsking() || IsCarAddModalActive || _clipboard.Kind < 0 || LaneCount() == 0) return;
    if (!(TimeElapsed >= 0)) {
        SetStatus("Nothing can start before the level: the clock is at " + Decimal(TimeElapsed) +
                  " s");
        return;
    }
    const float time = Snapped(TimeElapsed);
    switch (_clipboard.Kind) {
        case kEnemy: {
            EditorSpawningEnemies* spawner = Enemies.Get();
            SpawnEnemyRecord row = _clipEnemy;
            row.SpawnTime = time;
            // A car copied from lane 3 of a four-lane road lands on lane 1 when the road now has
            // two lanes.
            row.Lane = std::min(row.Lane, LaneCount() - 1);
            spawner->Enemies.push_back(row);
            _selected = {kEnemy, spawner->Enemies.size() - 1};
            break;
        }
        case kPolice:
            _level.Police.push_back(_clipPolice);
            _level.Police.back().Row.SpawnTime = time;
            _selected = {kPolice, _level.Police.size() - 1};
            break;
        case kObstacle:
            _level.Obstacles.push_back(_clipObstacle);
            _level.Obstacles.back().Row.SpawnTime = time;
            _selected = {kObstacle, _level.Obstacles.size() - 1};
            break;
        case kPickup:
            _level.Pickups.push_back(_clipPickup);
            _level.Pickups.back().SpawnTime = time;
            _selected = {kPickup, _level.Pickups.size() - 1};
            break;
        default:
            return;
    }
    Changed();
    ShowSelection();
}

void LevelEditor::ToggleSnap() {
    Snapping = !Snapping;
    // The label shows the step while snapping is on, so the user sees what times are rounded to.
    if (engine::Object* button = engine::FindByName("ToggleSnapButton"))
        SetText(button->FindChild("Label"), Snapping ? "SNAP " + Decimal(SnapStep) : "SNAP OFF");
}

// Removes one row, the first with the same content. Its car goes when ShowAt next compares slots
// with rows.
void LevelEditor::DeleteCar(const SpawnEnemyRecord& row) {
    if (EditorSpawningEnemies* spawner = Enemies.Get()) {
        auto& rows = spawner->Enemies;
        const auto it =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return SameRow(r, row); });
        if (it != rows.end()) rows.erase(it);
    }
    Changed();
}

void LevelEditor::ScrollSpeedUp() {
    if (EditorScrollScript* road = Scrollables.Get()) {
        road->Speed += 0.5f;
        // The speed is held twice, by the road script for scrolling and by the world for saving,
        // so the two are always set together.
        if (EditorWorld* world = World.Get()) world->ScrollSpeed = road->Speed;
    }
    ShowScrollSpeed();
    Changed();
}

// Steps down by 0.5 as long as the result stays above 0: 1 goes to 0.5, and at 0.5 the step is
// refused.
void LevelEditor::ScrollSpeedDown() {
    EditorScrollScript* road = Scrollables.Get();
    // The game plays only a road that moves.
    if (road && road->Speed - 0.5f <= 0) {
        SetStatus("The road speed must stay greater than 0");
        return;
    }
    if (road) {
        road->Speed -= 0.5f;
        if (EditorWorld* world = World.Get()) world->ScrollSpeed = road->Speed;
    }
    ShowScrollSpeed();
    Changed();
}

void LevelEditor::ShowScrollSpeed() {
    if (const EditorScrollScript* road = Scrollables.Get())
        SetText(engine::FindByName("ScrollSpeedValue"), Decimal(road->Speed));
}

void LevelEditor::SetTwoLanes() {
    SetLanes(2);
}
void LevelEditor::SetThreeLanes() {
    SetLanes(3);
}
void LevelEditor::SetFourLanes() {
    SetLanes(4);
}

// Counts what the new road would leave outside it and asks first if there is anything; otherwise
// it applies the lanes at once. The rows are changed later, by AnswerYes (move) or AnswerNo
// (drop).
void LevelEditor::SetLanes(int32_t count) {
    if (IsAsking()) return;
    // Cars on lanes the new road lacks would never show and the game would refuse the level.
    int32_t stranded = 0;
    if (const EditorSpawningEnemies* spawner = Enemies.Get())
        for (const SpawnEnemyRecord& row : spawner->Enemies)
            if (row.Lane >= count) ++stranded;
    for (const auto& police : _level.Police) stranded += police.Row.Lane >= count ? 1 : 0;
    for (const auto& pickup : _level.Pickups) stranded += pickup.Lane >= count ? 1 : 0;
    // Obstacles have no lane, so half the road's width decides. With two lanes the edge is 1 lane
    // width from the centre: an obstacle at 1.5 widths is outside, one exactly at the edge is not.
    const float roadEdge = 0.5f * LaneWidth * static_cast<float>(count);
    for (const auto& obstacle : _level.Obstacles)
        stranded += std::abs(obstacle.Row.XCoord) > roadEdge ? 1 : 0;
    if (stranded > 0) {
        // The question returns at once, so the wanted count waits here for the answer.
        _pendingLanes = count;
        Ask(Question::Lanes,
            std::to_string(stranded) + (stranded == 1 ? " car is" : " cars are") +
                " on lanes a road of " + std::to_string(count) +
                " lanes does not have. Move them to lane " + std::to_string(count) +
                " or drop them?",
            "MOVE", "DROP");
        return;
    }
    ApplyLanes(count);
}

// Rebuilds the road with the given number of lanes: picks the matching tilemap, replaces the lane
// objects and, if editing has begun, makes the world take over the new lanes. Rows are left as
// they are, so callers move or drop stranded ones first.
void LevelEditor::ApplyLanes(int32_t count) {
    // Read before the lanes are replaced; afterwards the count would equal the new one.
    const bool changes = LanesOnRoad() != count;
    if (engine::Object* o = TwoLanesTilemap.Get()) o->SetActive(count == 2);
    if (engine::Object* o = ThreeLanesTilemap.Get()) o->SetActive(count == 3);
    if (engine::Object* o = FourLanesTilemap.Get()) o->SetActive(count == 4);
    // The car rides on a lane; off it first, or it goes with the lanes.
    if (Player* player = engine::Find<Player>()) player->Owner().SetParent(nullptr, true);
    DestroyAllLanes();
    // Centres the lanes on 0: with three lanes n = 1, 2, 3 gives -1, 0 and 1 lane widths.
    for (int32_t n = 1; n <= count; ++n)
        CreateLane((static_cast<float>(n) - 0.5f * static_cast<float>(count + 1)) * LaneWidth, n);
    // Changed while editing, the new road takes over at once; its cars come back with the clock.
    const engine::Object* screen = InitialScreenUi.Get();
    // A hidden initial screen is the sign that the road has been created and editing is under way;
    // Apply and Load test it the same way.
    if (screen && !screen->ActiveSelf()) {
        CreateButton();
        if (EditorSpawningEnemies* spawner = Enemies.Get()) spawner->RestartSpawning();
    }
    // Before the road is created LaneCount is 0, so trying out lane counts on the first screen
    // leaves no undo steps.
    if (changes && LaneCount() > 0) Changed();
}

void LevelEditor::CreateLane(float posX, int32_t laneNo) {
    engine::Object* container = LanesContainer.Get();
    const engine::Object* prototype = LaneTemplate.Get();
    if (!container || !prototype) return;
    // The copy is made from a template and switched on below, whatever state the template itself
    // is in.
    engine::Object* lane = Owner().GetEngine()->Instantiate(*prototype, container);
    lane->transform.localPosition = {posX, 0, 0};
    lane->name = "Lane" + std::to_string(laneNo);
    lane->SetActive(true);
}

void LevelEditor::DestroyAllLanes() {
    engine::Object* container = LanesContainer.Get();
    if (!container) return;
    for (const auto& child : container->Children()) Owner().GetEngine()->Destroy(child.get());
}

// Lanes marked as destroyed can still be listed as children, so they are left out; otherwise the
// old and new lanes would be counted together right after ApplyLanes has replaced them.
int32_t LevelEditor::LanesOnRoad() const {
    int32_t lanes = 0;
    if (const engine::Object* container = LanesContainer.Get())
        for (const auto& child : container->Children())
            if (!child->IsDestroyed()) ++lanes;
    return lanes;
}

// Leaves the initial screen and starts editing on the lanes chosen. ApplyLanes calls it again when
// the road changes later, so each step has to be repeatable.
void LevelEditor::CreateButton() {
    const int32_t lanes = LanesOnRoad();
    if (lanes == 0) {
        SetStatus("Choose 2, 3 or 4 lanes first");
        return;
    }
    // The world collects the lane objects here, which makes LaneCount give a number above 0 and
    // allows cars to be added.
    if (EditorWorld* world = World.Get()) world->InitializeLanes();
    // Only the lanes the road has get a button.
    if (engine::Object* controls = engine::FindByName("EditorControls"))
        for (int32_t n = 1; n <= 4; ++n)
            if (engine::Object* button =
                    controls->FindChild("AddCarOnLane" + std::to_string(n) + "Button"))
                button->SetActive(n <= lanes);
    if (auto* controls = engine::Find<PlayerControls>()) controls->PlacePlayerOnLane(0);
    if (engine::Object* screen = InitialScreenUi.Get()) screen->SetActive(false);
}

// Looks the name up among the cars and then the trucks. A name in neither list leaves the row
// without a template, so callers check the names beforehand.
SpawnEnemyRecord LevelEditor::MapSpawnEnemyRecord(const EnemyDataRecord& enemy) const {
    engine::Object* model = FindModel(EnemyCarModels, enemy.CarModelId);
    if (!model) model = FindModel(EnemyTruckModels, enemy.CarModelId);
    SpawnEnemyRecord row;
    row.CarModel = model;
    row.SpawnTime = enemy.SpawnTime;
    row.Lane = enemy.Lane;
    row.Speed = enemy.Speed;
    row.Color = {enemy.Color[0], enemy.Color[1], enemy.Color[2], 1};
    return row;
}

// Gives the part of the level that the level file can hold: cars, lanes and road speed. The rest
// goes into the companion file that Write puts beside it.
LevelData LevelEditor::CurrentLevel(const std::string& levelName) const {
    const EditorSpawningEnemies* spawner = Enemies.Get();
    const EditorWorld* world = World.Get();
    // Before the road is created the world has no lanes yet: the lanes on show count.
    const int32_t lanes = LaneCount() > 0 ? LaneCount() : LanesOnRoad();
    return LevelData(levelName,
                     spawner ? std::span(spawner->Enemies) : std::span<const SpawnEnemyRecord>(),
                     lanes, world ? world->ScrollSpeed : 0);
}

// Makes sure an earlier session's backup is kept before the first write. Both steps set a status
// on failure, except when the backup has no usable path.
void LevelEditor::SaveBackup() {
    if (!KeepEarlierBackup()) return;
    if (Write(kBackupName, kBackupLevelName)) _backupIsOurs = true;
}

// True means that the backup name may be written over. That holds when this session already owns
// the backup, when there is none, or when the earlier one has just been copied to a name of its
// own. _backupIsOurs keeps the work to once per session.
bool LevelEditor::KeepEarlierBackup() {
    if (_backupIsOurs) return true;
    std::string path;
    try {
        path = EditorSaveSystem::FilePath(kBackupName);
    } catch (const records::RecordError&) {
        return false;
    }
    if (!engine::Files::Exists(path)) {
        _backupIsOurs = true;
        return true;
    }
    // Another session's backup, or one that cannot be read: it stays, under a name of its own.
    std::string error;
    const auto bytes = engine::Files::Read(path, &error);
    if (!bytes) {
        SetStatus("Backup not written: the earlier backup cannot be kept: " + error);
        return false;
    }
    // The first free name is used: the plain one, then the same with 2, 3 and so on up to 999. An
    // existing file is never chosen as the target.
    for (int n = 1; n < 1000; ++n) {
        const std::string name =
            std::string(kEarlierBackupName) + (n == 1 ? "" : std::to_string(n));
        const std::string target = EditorSaveSystem::FilePath(name);
        if (engine::Files::Exists(target)) continue;
        if (!engine::Files::WriteAtomic(target, *bytes, &error)) {
            SetStatus("Backup not written: the earlier backup cannot be kept: " + error);
            return false;
        }
        // Its whole level goes with it.
        if (const auto whole = engine::Files::Read(EditorSaveSystem::CompanionPath(kBackupName)))
            if (!engine::Files::WriteAtomic(EditorSaveSystem::CompanionPath(name), *whole,
                                            &error)) {
                SetStatus("Backup not written: the earlier backup cannot be kept: " + error);
                return false;
            }
        _backupIsOurs = true;
        SetStatus("The earlier backup is kept as " + name + EditorSaveSystem::kExtension);
        return true;
    }
    SetStatus("Backup not written: too many earlier backups are kept");
    return false;
}

// The common end of every edit: marks the level unsaved, raises _version, adds a snapshot and
// writes the backup. It reads the current state, so it has to be called after the edit is
// complete.
void LevelEditor::Changed() {
    _unsaved = true;
    ++_version;
    if (!_restoring) {
        // A change after undoing replaces what could have been redone.
        if (!_history.empty()) _history.resize(_now + 1);
        // With five snapshots and two undone, _now is 2: the list is cut to three, this one
        // becomes the fourth and _now is 3.
        _history.push_back(Take());
        _now = _history.size() - 1;
    }
    SaveBackup();
}

// Copies the full editable state, not a difference, so Restore can go to any snapshot directly.
// The rows come from the spawner because _level.Enemies is kept empty.
LevelEditor::Snapshot LevelEditor::Take() const {
    Snapshot s;
    if (const EditorSpawningEnemies* spawner = Enemies.Get()) s.rows = spawner->Enemies;
    s.lanes = LaneCount() > 0 ? LaneCount() : LanesOnRoad();
    if (const EditorWorld* world = World.Get()) s.roadSpeed = world->ScrollSpeed;
    s.rest = _level;
    return s;
}

// Puts a snapshot back into the spawner, the world, the road and _level. _restoring stays set
// throughout, so neither the Changed below nor one inside ApplyLanes adds a snapshot or cuts off
// those still to be redone.
void LevelEditor::Restore(const Snapshot& s) {
    _restoring = true;
    if (EditorSpawningEnemies* spawner = Enemies.Get()) spawner->Enemies = s.rows;
    // Lanes are rebuilt only when they differ. A snapshot from before any lanes were chosen has a
    // count below the minimum and leaves the road as it is.
    if (s.lanes >= kMinLanes && s.lanes != (LaneCount() > 0 ? LaneCount() : LanesOnRoad()))
        ApplyLanes(s.lanes);
    if (EditorWorld* world = World.Get()) world->ScrollSpeed = s.roadSpeed;
    if (EditorScrollScript* road = Scrollables.Get()) road->Speed = s.roadSpeed;
    ShowScrollSpeed();
    _level = s.rest;
    ShowLevelTime();
    if (_selected.Index >= RowCount(_selected.Kind)) _selected = {};
    // An undone level still differs from the saved file, so it is marked unsaved and backed up
    // like an edit.
    Changed();
    _restoring = false;
}

// Makes the current state the one that undo ends at, so a level just opened cannot be undone into
// the one before it.
void LevelEditor::ResetHistory() {
    ++_version;
    _history.clear();
    _history.push_back(Take());
    _now = 0;
}

void LevelEditor::LevelTimeUp() {
    // The length moves in steps of 5 s, and a step that would pass the maximum is refused, not
    // shortened.
    if (IsAsking() || _level.LevelTime + 5 > kMaxLevelTime) return;
    _level.LevelTime += 5;
    ShowLevelTime();
    Changed();
}

void LevelEditor::LevelTimeDown() {
    // 10 goes down to 5, and 5 stays.
    if (IsAsking() || _level.LevelTime - 5 < 5) return;
    _level.LevelTime -= 5;
    ShowLevelTime();
    Changed();
}

void LevelEditor::ShowLevelTime() {
    SetText(engine::FindByName("LevelTimeValue"), Decimal(_level.LevelTime) + " S");
}

// Hands the level, the clock, the name and the saved state to EditorPlaytest and leaves the scene.
// ReturnFromPlaytest takes them back when the editor starts again, so whatever has to survive a
// playtest must be in this handover.
void LevelEditor::PlayFromHere() {
    if (IsCarAddModalActive || IsAsking()) return;
    if (LaneCount() == 0) {
        SetStatus("Create the road first");
        return;
    }
    EditorPlaytest::Begin(
        {CurrentDefinition(), std::max(TimeElapsed, 0.0f), LevelName, _unsaved, _openedGame});
    engine::LoadScene(LevelSceneName(EditorPlaytest::SceneNumber(LevelName)));
}

// Has the solver play the level from 0 in place, without leaving the editor. The handover is set
// before the solver runs and cleared right after it.
void LevelEditor::CheckLevel() {
    if (IsCarAddModalActive || IsAsking()) return;
    if (LaneCount() == 0 || !EditorPlaytest::Solve) {
        SetStatus("Create the road first");
        return;
    }
    // The solver plays the level scene, which plays the level handed over.
    EditorPlaytest::Begin({CurrentDefinition(), 0, LevelName, _unsaved, _openedGame});
    const EditorPlaytest::Verdict v = EditorPlaytest::Solve(EditorPlaytest::SceneNumber(LevelName));
    EditorPlaytest::Reset();
    if (!v.Started)
        SetStatus("Check: the level cannot start");
    else if (!v.Beatable)
        SetStatus("Check: not beatable, every run crashes (the last at " + Decimal(v.CrashTime) +
                  " s)");
    else
        SetStatus(
            "Check: beatable; slowest winning reaction " +
            (v.SlowestReaction < 0 ? std::string("none") : Decimal(v.SlowestReaction) + " s"));
}

// Rebuilds the editor from what PlayFromHere handed over; without a handover it changes nothing.
// The order matters: the lanes come from Apply, CreateButton then starts editing on them, and the
// clock is set after that.
void LevelEditor::ReturnFromPlaytest() {
    auto back = EditorPlaytest::TakeReturn();
    if (!back) return;
    LevelName = back->LevelName;
    SetText(engine::FindByName("LevelNameText"), LevelName);
    // The backup on disk is this work: the session that wrote it handed it on.
    _backupIsOurs = true;
    if (!Apply(back->Level, LevelName)) return;
    _level = back->Level;
    // The cars now live in the spawner. A second list in _level would go stale with the first
    // edit.
    _level.Enemies.clear();
    ShowLevelTime();
    CreateButton();
    TimeElapsed = back->From;
    _unsaved = back->Unsaved;
    _openedGame = back->OpenedGame;
    // Undo steps from before the playtest are not handed over, so the history starts again with
    // the returned level.
    ResetHistory();
    SetStatus("Back from playing " + LevelName + " from " + Decimal(back->From) + " s");
}

void LevelEditor::JumpTo(float seconds) {
    if (IsCarAddModalActive || IsAsking()) return;
    // The inner max keeps the upper limit from falling below 0, as std::clamp requires its limits
    // in order.
    TimeElapsed = std::clamp(seconds, 0.0f, std::max(_level.LevelTime, 0.0f));
}

namespace {

// A car takes this long to pass a point at its speed: closer than that in one lane, two cars
// overlap.
float PassingTime(const SpawnEnemyRecord& row) {
    const engine::Object* model = row.CarModel.Get();
    const auto* box = model ? model->GetComponent<engine::BoxCollider>() : nullptr;
    const float length = box ? box->size.y : 1.0f;
    return row.Speed > 0 ? length / row.Speed : 0;
}

// Compares the gap between two start times with the time the earlier car needs to clear the start:
// if that is 0.5 s, starts at 10 and 10.4 overlap, 10 and 10.5 do not. The later car's speed plays
// no part, so catching up further down the road is not considered.
bool Overlapping(const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
    if (a.Lane != b.Lane) return false;
    const bool aFirst = a.SpawnTime <= b.SpawnTime;
    const SpawnEnemyRecord& first = aFirst ? a : b;
    const SpawnEnemyRecord& second = aFirst ? b : a;
    return second.SpawnTime - first.SpawnTime < PassingTime(first);
}

}  // namespace

// Lists one mark for each row, grouped by kind and not sorted by time. Each mark keeps its kind
// and row index, which together form a Selection.
std::vector<LevelEditor::Mark> LevelEditor::Marks() const {
    std::vector<Mark> marks;
    if (const EditorSpawningEnemies* spawner = Enemies.Get()) {
        const auto& rows = spawner->Enemies;
        for (size_t i = 0; i < rows.size(); ++i) {
            bool flagged = false;
            // Each car is compared with the others until one overlaps, so both cars of a pair are
            // flagged. The work grows with the square of the number of cars.
            for (size_t j = 0; j < rows.size() && !flagged; ++j)
                flagged = i != j && Overlapping(rows[i], rows[j]);
            marks.push_back({rows[i].SpawnTime, kEnemy, flagged, i, false});
        }
    }
    for (size_t i = 0; i < _level.Police.size(); ++i)
        marks.push_back({_level.Police[i].Row.SpawnTime, kPolice, false, i, false});
    for (size_t i = 0; i < _level.Obstacles.size(); ++i)
        marks.push_back({_level.Obstacles[i].Row.SpawnTime, kObstacle, false, i, false});
    for (size_t i = 0; i < _level.Pickups.size(); ++i)
        marks.push_back({_level.Pickups[i].SpawnTime, kPickup, false, i, false});
    for (Mark& mark : marks) mark.Selected = Selection{mark.Kind, mark.Index} == _selected;
    return marks;
}

// Counts flagged cars, not pairs: two cars that overlap each other give 2.
int32_t LevelEditor::Overlaps() const {
    int32_t n = 0;
    for (const Mark& mark : Marks()) n += mark.Flagged ? 1 : 0;
    return n;
}

// _now points at the snapshot that matches the level on screen. Undo steps back to the one before
// it and restores that; at 0 there is nothing earlier. The number shown is how many more steps are
// left.
void LevelEditor::Undo() {
    if (IsCarAddModalActive || IsAsking() || _now == 0) return;
    --_now;
    Restore(_history[_now]);
    SetStatus("Undone (" + std::to_string(_now) + " more)");
}

void LevelEditor::Redo() {
    // Something can be redone only while snapshots lie after _now; the next edit removes them.
    if (IsCarAddModalActive || IsAsking() || _now + 1 >= _history.size()) return;
    ++_now;
    Restore(_history[_now]);
    SetStatus("Redone (" + std::to_string(_history.size() - 1 - _now) + " more)");
}

void LevelEditor::HandleShortcuts() {
    using engine::Input::GetKey;
    using engine::Input::GetKeyDown;
    if (IsCarAddModalActive || IsAsking()) return;
    // A modifier counts when it is held at any moment of the frame: a quick Ctrl+Z can go down
    // and up again within one frame.
    const auto modifier = [](engine::Key k) {
        return GetKey(k) || GetKeyDown(k) || engine::Input::GetKeyUp(k);
    };
    const bool ctrl = modifier(engine::Key::Ctrl);
    if (ctrl && GetKeyDown(engine::Key::Z)) {
        if (modifier(engine::Key::Shift))
            Redo();
        else
            Undo();
    }
    if (ctrl && GetKeyDown(engine::Key::C)) CopySelected();
    if (ctrl && GetKeyDown(engine::Key::V)) PasteAtClock();
    if (GetKeyDown(engine::Key::Delete)) DeleteSelected();
}

// Puts the whole level together for playing, checking and saving: _level gives the schedules and
// the length, the world the road speed, the spawner the cars.
LevelDefinition LevelEditor::CurrentDefinition() const {
    LevelDefinition level = _level;
    level.LaneCount = LaneCount() > 0 ? LaneCount() : LanesOnRoad();
    if (const EditorWorld* world = World.Get()) level.ScrollSpeed = world->ScrollSpeed;
    level.Enemies.clear();
    if (const EditorSpawningEnemies* spawner = Enemies.Get())
        for (const SpawnEnemyRecord& row : spawner->Enemies) {
            const engine::Object* model = row.CarModel.Get();
            // The template's name goes with the row, because names and not pointers are what a
            // level file holds. A row whose template is gone gets an empty name.
            level.Enemies.push_back({model ? model->name : std::string(), row});
        }
    return level;
}

// Replaces cars, lanes and road speed with those of a level. It does not touch _level, the history
// or the saved state, which the callers set once it returns true. What names the source in the
// error message.
bool LevelEditor::Apply(const LevelDefinition& level, const std::string& what) {
    std::vector<SpawnEnemyRecord> rows;
    rows.reserve(level.Enemies.size());
    // Every name is resolved before anything is changed, so one unknown name leaves the level on
    // screen as it was.
    for (size_t i = 0; i < level.Enemies.size(); ++i) {
        const auto& [name, authored] = level.Enemies[i];
        engine::Object* model = FindModel(EnemyCarModels, name);
        if (!model) model = FindModel(EnemyTruckModels, name);
        if (!model) {
            SetStatus("Not opened: " + what + ": enemies[" + std::to_string(i) +
                      "].car: no car or truck named \"" + name + "\"");
            return false;
        }
        rows.push_back(authored);
        rows.back().CarModel = model;
        rows.back().Color.a = 1;
    }
    EditorWorld* world = World.Get();
    EditorSpawningEnemies* spawner = Enemies.Get();
    if (!world || !spawner) return false;
    // Keeps a Changed from inside ApplyLanes from adding a half-replaced level to the history.
    _restoring = true;
    spawner->Enemies = std::move(rows);
    spawner->RestartSpawning();
    ApplyLanes(level.LaneCount);
    world->ScrollSpeed = level.ScrollSpeed;
    // Called after the rows are replaced, so that the spawner's sorted copy matches them.
    spawner->ReloadEnemies();
    if (EditorScrollScript* road = Scrollables.Get()) road->Speed = world->ScrollSpeed;
    ShowScrollSpeed();
    _restoring = false;
    const engine::Object* screen = InitialScreenUi.Get();
    if (screen && !screen->ActiveSelf()) TimeElapsed = 0;
    return true;
}

void LevelEditor::OpenGameLevel() {
    if (IsAsking()) return;
    const int32_t n = LevelNumberOfName(LevelName);
    if (n < 1 || n > kLevelCount) {
        SetStatus("Only the game's levels Level1 to Level" + std::to_string(kLevelCount) +
                  " can be opened");
        return;
    }
    if (_unsaved) {
        // Holds the level number here, not a lane count; AnswerYes passes it to OpenGame.
        _pendingLanes = n;
        Ask(Question::OpenGameOver,
            "Open the game's " + LevelName +
                " in place of the level here? Its unsaved changes are only in the backup until "
                "the next change.",
            "OPEN");
        return;
    }
    OpenGame(n);
}

// Opens a level of the game by number. It is read and checked first, then Apply takes its cars and
// road, and _level gets the rest. A failure at either step returns false with the reason in the
// status.
bool LevelEditor::OpenGame(int32_t n) {
    const std::string file = LevelFileName(n);
    engine::ContentCheck check;
    const auto level = LoadLevelDefinition(n, check);
    if (!level || !check.Ok()) {
        SetStatus("Not opened: " + (check.Errors().empty() ? file : check.Errors().front().Text()));
        return false;
    }
    if (!Apply(*level, file)) return false;
    _level = *level;
    ShowLevelTime();
    _level.Enemies.clear();
    _openedGame = n;
    // Opening is no edit, so this does not go through Changed: the level counts as saved and undo
    // starts here. The backup is written directly, to match what is on screen.
    _unsaved = false;
    ResetHistory();
    SaveBackup();
    SetStatus("Opened " + file + ": " + std::to_string(level->Enemies.size()) + " cars, " +
              std::to_string(level->Police.size()) + " police, " +
              std::to_string(level->Obstacles.size()) + " obstacles, " +
              std::to_string(level->Pickups.size()) + " pickups");
    return true;
}

// Offers the file on disk, not the level on screen, so later edits are not in it until the level
// is saved again.
void LevelEditor::DownloadLevel() {
    if (IsAsking()) return;
    const std::string file = LevelName + EditorSaveSystem::kExtension;
    std::string path;
    try {
        path = EditorSaveSystem::FilePath(LevelName);
    } catch (const records::RecordError& e) {
        SetStatus(e.what());
        return;
    }
    if (!engine::Files::Exists(path)) {
        SetStatus("Save " + file + " first, then download it");
        return;
    }
    if (engine::Platform::OfferFile(file, path))
        SetStatus("Downloading " + file);
    else
        SetStatus(file + " is in " + engine::Files::DataDir());
}

// Starts the choice of a file and returns. OnFrame watches for its arrival while _waitingForUpload
// is set and then loads it. Where no file can be picked, the status names the folder to use.
void LevelEditor::UploadLevel() {
    if (IsAsking()) return;
    // It arrives under a name of its own, never over a level of the data folder.
    if (engine::Platform::PickFile(EditorSaveSystem::FilePath(kUploadName))) {
        _waitingForUpload = true;
        SetStatus("Choose a level file to bring in");
    } else {
        SetStatus("Put level files into " + engine::Files::DataDir() + " and LOAD them");
    }
}

void LevelEditor::SaveGameLevel() {
    if (IsAsking()) return;
    const int32_t n = LevelNumberOfName(LevelName);
    if (n < 1 || n > kLevelCount) {
        SetStatus("Only the game's levels Level1 to Level" + std::to_string(kLevelCount) +
                  " can be saved into the game");
        return;
    }
    // Saving over the level that was opened, or saved before, needs no question. Load sets
    // _openedGame to 0, so a level from a file asks again.
    if (_openedGame != n) {
        _pendingLanes = n;
        Ask(Question::SaveGameOver,
            LevelFileName(n) + " is the game's level " + std::to_string(n) +
                ", not the level opened here. Save over it?",
            "SAVE OVER");
        return;
    }
    WriteGame(n);
}

// Merges the level into the text of the game's own file, checks the result and only then writes
// it. Every failure returns before the write, so the file on disk stays as it was.
bool LevelEditor::WriteGame(int32_t n) {
    const std::string file = LevelFileName(n);
    const std::string path = engine::Files::Join(engine::Files::ContentDir(), file);
    std::string error;
    const auto text = engine::Files::Read(path, &error);
    if (!text) {
        SetStatus("Not saved: " + error);
        return false;
    }
    LevelDefinition level = CurrentDefinition();
    level.Number = n;
    // The editor's level is the whole level: its length and all four schedules (saving over a
    // level that was not the one opened asked first).
    const auto merged = LevelWriter::Merge(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), level,
        LevelWriter::Parts::Everything, &error);
    if (!merged) {
        SetStatus("Not saved: " + file + " " + error);
        return false;
    }
    // Checked as the game reads it: what it would refuse is not written.
    engine::ContentCheck check;
    // The returned level is not needed; the call is made for the errors it leaves in check.
    ReadLevelDefinition(n, *merged, check);
    if (!check.Ok()) {
        SetStatus("Not saved: " + check.Errors().front().Text());
        return false;
    }
    if (!engine::Files::WriteAtomic(path, engine::Bytes(merged->begin(), merged->end()), &error)) {
        SetStatus("Not saved: " + error);
        return false;
    }
    // From now on this counts as the opened level, so the next save to it does not ask.
    _openedGame = n;
    _unsaved = false;
    SetStatus("Saved " + file);
    return true;
}

// Saves under the level's name in three steps: check the content, ask before replacing a file this
// session has not loaded or saved, then write. AnswerYes runs the whole method again, so the
// checks are repeated after the answer.
void LevelEditor::SaveLevel() {
    if (IsAsking()) return;
    const std::string file = LevelName + EditorSaveSystem::kExtension;
    // What the game would refuse is not saved under a level's name (the backup still has it).
    const std::vector<std::string> errors = CurrentLevel(LevelName).Check(file);
    if (!errors.empty()) {
        SetStatus(
            "Not saved: " + errors.front() +
            (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : ""));
        return;
    }
    bool exists = false;
    try {
        exists = engine::Files::Exists(EditorSaveSystem::FilePath(LevelName));
    } catch (const records::RecordError& e) {
        SetStatus(file + " not saved: " + e.what());
        return;
    }
    // _savedAs is the name last loaded or saved here. After the name is changed it differs, so an
    // existing file of the new name is asked about.
    if (exists && _savedAs != LevelName) {
        _pendingName = LevelName;
        Ask(Question::SaveOver, file + " exists. Save over it?", "SAVE OVER");
        return;
    }
    if (Write(LevelName, LevelName)) {
        _savedAs = LevelName;
        _unsaved = false;
        SetStatus("Saved " + file);
    }
}

namespace {

// The file beside a level file is a game level file of its own, numbered 1.
constexpr int32_t kCompanionNumber = 1;

}  // namespace

// Writes two files: the level file with cars, lanes and speed, then the companion with the whole
// level. True means that both were written. The file name and the name inside can differ, as they
// do for the backup.
bool LevelEditor::Write(const std::string& name, const std::string& levelName) {
    if (!Enemies.Get() || !World.Get()) return false;
    std::string error;
    if (!EditorSaveSystem::Save(name, CurrentLevel(levelName), &error)) {
        SetStatus(name + EditorSaveSystem::kExtension + " not saved: " + error);
        return false;
    }
    LevelDefinition level = CurrentDefinition();
    level.Number = kCompanionNumber;
    // Merging into an empty object means that everything in the companion comes from this level
    // and nothing from an older companion.
    const auto whole = LevelWriter::Merge("{}", level, LevelWriter::Parts::Whole, &error);
    if (!whole ||
        !engine::Files::WriteAtomic(EditorSaveSystem::CompanionPath(name),
                                    engine::Bytes(whole->begin(), whole->end()), &error)) {
        SetStatus(name + EditorSaveSystem::kExtension + ".json not saved: " + error);
        return false;
    }
    return true;
}

// Fills _level with the schedules and the length from the companion. It returns text to add to the
// load message: empty when all went well or there is no companion, otherwise the reason. A bad
// companion does not undo the load.
std::string LevelEditor::ReadCompanion(const std::string& name) {
    const std::string path = EditorSaveSystem::CompanionPath(name);
    if (!engine::Files::Exists(path)) return "";
    std::string error;
    const auto bytes = engine::Files::Read(path, &error);
    if (!bytes) return "; its other schedules cannot be read: " + error;
    engine::ContentCheck check;
    const auto whole = ReadLevelDefinition(
        kCompanionNumber,
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), check);
    if (!whole || !check.Ok())
        return "; its other schedules are refused: " + (check.Errors().empty()
                                                            ? std::string("not a level")
                                                            : check.Errors().front().Text());
    // Reached only when the companion passed its check, so _level takes all four parts or none.
    // Lanes, speed and cars are not taken, because they come from the level file.
    _level.Police = whole->Police;
    _level.Obstacles = whole->Obstacles;
    _level.Pickups = whole->Pickups;
    _level.LevelTime = whole->LevelTime;
    return "";
}

void LevelEditor::LoadBackup() {
    RequestLoad(kBackupName);
}

void LevelEditor::LoadLevel() {
    RequestLoad(LevelName);
}

// The guarded way in for the load buttons and uploads: unsaved work is asked about first, and the
// name waits in _pendingName for AnswerYes.
void LevelEditor::RequestLoad(const std::string& name) {
    if (IsAsking()) return;
    if (_unsaved) {
        _pendingName = name;
        Ask(Question::LoadOver,
            "Load " + name + EditorSaveSystem::kExtension +
                " in place of the level here? Its unsaved changes are only in the backup until "
                "the next change.",
            "LOAD");
        return;
    }
    Load(name);
}

// Replaces the level on screen with a file's. Reading and checking come first and return false
// without changing anything; after that the rows, the road, _level and the history are replaced in
// turn.
bool LevelEditor::Load(const std::string& name) {
    const std::string file = name + EditorSaveSystem::kExtension;
    std::optional<LevelData> data;
    try {
        data = EditorSaveSystem::Load(name);
    } catch (const records::RecordError& e) {
        SetStatus(file + " cannot be read: " + e.what());
        return false;
    }
    if (!data) {
        SetStatus(file + " not found");
        return false;
    }
    // Checked as the game checks it before anything changes: a half-loaded level would be
    // written over the backup by the next change.
    const std::vector<std::string> errors = data->Check(file);
    if (!errors.empty()) {
        SetStatus(
            "Not loaded: " + errors.front() +
            (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : ""));
        return false;
    }
    std::vector<SpawnEnemyRecord> rows;
    rows.reserve(data->Enemies.size());
    for (const EnemyDataRecord& enemy : data->Enemies) rows.push_back(MapSpawnEnemyRecord(enemy));
    EditorWorld* world = World.Get();
    EditorSpawningEnemies* spawner = Enemies.Get();
    if (!world || !spawner) return false;
    // The loaded level takes the place of the one here.
    spawner->Enemies = std::move(rows);
    spawner->RestartSpawning();
    ApplyLanes(data->NoOfLanes);
    world->ScrollSpeed = data->WorldSpeed;
    spawner->ReloadEnemies();
    if (EditorScrollScript* road = Scrollables.Get()) road->Speed = world->ScrollSpeed;
    ShowScrollSpeed();
    if (SpawningEnemies* exported = ExportEnemiesObject.Get()) {
        // The exported spawner gets a copy sorted by time; the editor's own rows keep the order of
        // the file.
        exported->Enemies = spawner->Enemies;
        std::stable_sort(exported->Enemies.begin(), exported->Enemies.end(),
                         [](const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
                             return a.SpawnTime < b.SpawnTime;
                         });
    }
    // Loaded while editing, the level plays again from 0 with every row to come.
    const engine::Object* screen = InitialScreenUi.Get();
    if (screen && !screen->ActiveSelf()) TimeElapsed = 0;
    if (name == kBackupName) {
        // The backup's content is the work here now: writing over it loses nothing.
        _backupIsOurs = true;
    } else {
        _savedAs = name;
    }
    // A backup is not saved under a level name, so a loaded one with cars still counts as unsaved.
    _unsaved = name == kBackupName && !data->Enemies.empty();
    // A level file holds lanes, road speed and cars; the rest comes from the file beside it.
    _level = LevelDefinition{};
    // _level was just cleared, so without a companion no police, obstacles or pickups of the
    // previous level remain.
    const std::string rest = ReadCompanion(name);
    ShowLevelTime();
    _openedGame = 0;
    // Comes after the companion is read, so the first snapshot holds the complete loaded level.
    ResetHistory();
    SetStatus("Loaded " + file + ": " + std::to_string(data->Enemies.size()) + " cars, " +
              std::to_string(data->NoOfLanes) + " lanes" + rest);
    return true;
}

void LevelEditor::LeaveEditor() {
    if (IsAsking()) return;
    if (_unsaved) {
        Ask(Question::Leave,
            "Leave the editor? The changes not saved under a level name are only "
            "in the backup.",
            "LEAVE");
        return;
    }
    engine::LoadScene(kMainMenuScene);
}

// Shows the question and returns at once. The caller must store what the answer needs in
// _pendingName or _pendingLanes beforehand and return without doing the work itself.
void LevelEditor::Ask(Question question, const std::string& text, const std::string& yes,
                      const std::string& no) {
    _question = question;
    engine::Object* window = QuestionUi.Get();
    if (!window) return;
    window->SetActive(true);
    SetText(window->FindPath("Panel/QuestionText"), text);
    SetText(window->FindPath("Panel/AnswerYesButton/Label"), yes);
    if (engine::Object* button = window->FindPath("Panel/AnswerNoButton")) {
        // A question without a second choice passes no text for it, and the button is hidden.
        button->SetActive(!no.empty());
        SetText(button->FindChild("Label"), no);
    }
}

void LevelEditor::CloseQuestion() {
    _question = Question::None;
    if (engine::Object* window = QuestionUi.Get()) window->SetActive(false);
}

void LevelEditor::AnswerYes() {
    const Question question = _question;
    // The question is copied first because closing resets it. It has to be closed before the work
    // starts, since SaveLevel returns early while a question is open.
    CloseQuestion();
    switch (question) {
        case Question::SaveOver:
            // The level may be the one under that name now; save checks it again.
            _savedAs = _pendingName;
            SaveLevel();
            break;
        case Question::LoadOver:
            Load(_pendingName);
            break;
        case Question::Leave:
            engine::LoadScene(kMainMenuScene);
            break;
        case Question::Lanes:
            // Cars beyond the new road go to its last lane: for two lanes, lanes 2 and 3 become 1,
            // while 0 and 1 stay.
            if (EditorSpawningEnemies* spawner = Enemies.Get())
                for (SpawnEnemyRecord& row : spawner->Enemies)
                    row.Lane = std::min(row.Lane, _pendingLanes - 1);
            for (auto& police : _level.Police)
                police.Row.Lane = std::min(police.Row.Lane, _pendingLanes - 1);
            for (auto& pickup : _level.Pickups)
                pickup.Lane = std::min(pickup.Lane, _pendingLanes - 1);
            // Obstacles are brought in to the road's edge, not to a lane's centre: on two lanes,
            // 1.5 lane widths becomes 1.
            for (auto& obstacle : _level.Obstacles) {
                const float edge = 0.5f * LaneWidth * static_cast<float>(_pendingLanes);
                obstacle.Row.XCoord = std::clamp(obstacle.Row.XCoord, -edge, edge);
            }
            ApplyLanes(_pendingLanes);
            Changed();
            break;
        case Question::OpenGameOver:
            // For the two game questions _pendingLanes carries a level number.
            OpenGame(_pendingLanes);
            break;
        case Question::SaveGameOver:
            WriteGame(_pendingLanes);
            break;
        case Question::None:
            break;
    }
}

// The lane question alone has a second choice: drop the rows the new road has no room for. For the
// others this just closes the window.
void LevelEditor::AnswerNo() {
    const Question question = _question;
    CloseQuestion();
    if (question != Question::Lanes) return;
    if (EditorSpawningEnemies* spawner = Enemies.Get())
        std::erase_if(spawner->Enemies,
                      [&](const SpawnEnemyRecord& row) { return row.Lane >= _pendingLanes; });
    std::erase_if(_level.Police, [&](const auto& p) { return p.Row.Lane >= _pendingLanes; });
    std::erase_if(_level.Pickups, [&](const auto& p) { return p.Lane >= _pendingLanes; });
    // Uses the same edge as SetLanes, so the obstacles dropped are the ones the question counted.
    const float edge = 0.5f * LaneWidth * static_cast<float>(_pendingLanes);
    std::erase_if(_level.Obstacles, [&](const auto& o) { return std::abs(o.Row.XCoord) > edge; });
    // Removing rows shifts the indices after them, so the old selection could name another row.
    _selected = {};
    ApplyLanes(_pendingLanes);
    Changed();
}

// Leaves the level as it was; a pending value stays behind but is set again before the next
// question that uses it.
void LevelEditor::AnswerCancel() {
    CloseQuestion();
}

void LevelEditor::NextLevelName() {
    // The last level is followed by the first, since its number modulo kLevelCount is 0. Only the
    // name changes; the level on screen stays until something is loaded.
    LevelName = LevelSceneName(LevelNumberOfName(LevelName) % kLevelCount + 1);
    SetText(engine::FindByName("LevelNameText"), LevelName);
}

void LevelEditor::PreviousLevelName() {
    const int32_t n = LevelNumberOfName(LevelName);
    // From Level1, or from a name whose number is below 1, this goes to the last level.
    LevelName = LevelSceneName(n <= 1 ? kLevelCount : n - 1);
    SetText(engine::FindByName("LevelNameText"), LevelName);
}

// Keeps the text in _status as well, so it is stored even when there is no status label to show
// it.
void LevelEditor::SetStatus(std::string text) {
    _status = std::move(text);
    SetText(StatusText.Get(), _status);
}

void LevelEditor::RemapRefs(const engine::RefRemap& remap) {
    remap(World);
    remap(Enemies);
    remap(ExportEnemiesObject);
    // The template lists are remapped entry by entry, because _selectedModel is looked up in them
    // by handle when NextModel steps on.
    for (auto& model : EnemyCarModels) remap(model);
    for (auto& model : EnemyTruckModels) remap(model);
    remap(Scrollables);
    remap(TwoLanesTilemap);
    remap(ThreeLanesTilemap);
    remap(FourLanesTilemap);
    remap(InitialScreenUi);
    remap(AddEnemyCarUi);
    remap(Clock);
    remap(LaneTemplate);
    remap(LanesContainer);
    remap(SpeedValue);
    remap(StatusText);
    remap(QuestionUi);
    remap(_clockTimeText);
    remap(_selectedModel);
}

}  // namespace vornix
