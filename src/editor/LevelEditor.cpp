#include "editor/LevelEditor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GameModes.h"
#include "core/SceneNames.h"
#include "editor/EditorSaveSystem.h"
#include "editor/EditorScrollScript.h"
#include "editor/EditorSpawningEnemies.h"
#include "editor/EditorWorld.h"
#include "editor/LevelData.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Input.h"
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
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Decimal(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

void SetText(engine::Object* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Label>()) label->text = text;
}

bool SameRow(const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
    // Alpha is left out: spawning sets it to 1 in the copy the car came from.
    return a.CarModel == b.CarModel && a.SpawnTime == b.SpawnTime && a.Lane == b.Lane &&
           a.Speed == b.Speed && a.Color.r == b.Color.r && a.Color.g == b.Color.g &&
           a.Color.b == b.Color.b;
}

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
    SetText(engine::FindByName("LevelNameText"), LevelName);
}

void LevelEditor::OnFrame() {
    HandleRewinding();
    HandlePausing();
    HandleEnemyCarAddition();
    HandleAddCarModalButtons();
    if (const engine::Object* window = AddEnemyCarUi.Get(); window && window->ActiveInHierarchy()) {
        // Rounded to one decimal, halves to even: three small steps up from 4 show 4.3.
        double shown = std::nearbyint(static_cast<double>(_speed) * 10) / 10;
        if (shown == 0) shown = 0;  // no "-0"
        SetText(SpeedValue.Get(), Decimal(shown));
    }
    if (engine::Label* clock = _clockTimeText.Get()) clock->text = Decimal(TimeElapsed);
}

void LevelEditor::HandleRewinding() {
    const float delta = engine::Time::Delta();
    TimeElapsed += IsRewinding ? -delta : delta;
    if (IsCarAddModalActive) return;
    if (engine::Input::GetKeyDown(engine::Key::Down)) StartRewinding();
    if (engine::Input::GetKeyUp(engine::Key::Down)) StopRewinding();
}

void LevelEditor::StartRewinding() {
    if (IsCarAddModalActive) return;
    if (wasPaused) engine::Time::SetScale(1);
    IsRewinding = true;
    if (EditorScrollScript* road = Scrollables.Get()) road->isRewinding = true;
}

void LevelEditor::StopRewinding() {
    if (IsCarAddModalActive || !IsRewinding) return;
    if (wasPaused) engine::Time::SetScale(0);
    IsRewinding = false;
    if (EditorScrollScript* road = Scrollables.Get()) road->isRewinding = false;
}

void LevelEditor::HandlePausing() {
    if (!IsCarAddModalActive && engine::Input::GetKeyDown(engine::Key::Space)) TogglePause();
}

void LevelEditor::TogglePause() {
    if (IsCarAddModalActive) return;
    // The editor runs at 1 whatever the game mode.
    if (engine::Time::Scale() != 0) {
        wasPaused = true;
        engine::Time::SetScale(0);
    } else {
        wasPaused = false;
        engine::Time::SetScale(1);
    }
}

void LevelEditor::HandleEnemyCarAddition() {
    using engine::Input::GetKeyDown;
    if (IsCarAddModalActive) return;
    const int32_t lanes = LaneCount();
    if (GetKeyDown(engine::Key::Num1)) AddCarOnLane(0);
    if (GetKeyDown(engine::Key::Num2)) AddCarOnLane(1);
    if (GetKeyDown(engine::Key::Num3) && lanes > 2) AddCarOnLane(2);
    if (GetKeyDown(engine::Key::Num4) && lanes > 3) AddCarOnLane(3);
}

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

int32_t LevelEditor::LaneCount() const {
    const EditorWorld* world = World.Get();
    return world ? static_cast<int32_t>(world->Lanes.size()) : 0;
}

void LevelEditor::AddCarOnLane(int32_t laneNo) {
    // Not before the road exists, nor for a lane it does not have: the car would have nowhere
    // to drive.
    if (laneNo < 0 || laneNo >= LaneCount()) return;
    engine::Time::SetScale(0);
    if (engine::Object* window = AddEnemyCarUi.Get()) window->SetActive(true);
    IsCarAddModalActive = true;
    SetControlsEnabled(false);
    SelectCar();
    _laneNumber = laneNo;
    const EditorWorld* world = World.Get();
    _speed = world ? world->ScrollSpeed : 0;
    SetText(engine::FindByName("AddCarTitle"), "CAR ON LANE " + std::to_string(laneNo + 1));
}

void LevelEditor::SelectCar() {
    if (EnemyCarModels.empty()) return;
    _selectedModel = EnemyCarModels[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(EnemyCarModels.size())))];
    Highlight("SelectCarButton", "SelectTruckButton");
}

void LevelEditor::SelectTruck() {
    if (EnemyTruckModels.empty()) return;
    _selectedModel = EnemyTruckModels[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(EnemyTruckModels.size())))];
    Highlight("SelectTruckButton", "SelectCarButton");
}

void LevelEditor::Highlight(const char* chosen, const char* other) {
    if (engine::Object* o = engine::FindByName(chosen))
        if (auto* button = o->GetComponent<engine::Button>()) button->normalColor = {1, 1, 1, 1};
    if (engine::Object* o = engine::FindByName(other))
        if (auto* button = o->GetComponent<engine::Button>())
            button->normalColor = {0.55f, 0.55f, 0.6f, 1};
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
void LevelEditor::SpeedDown() {
    _speed -= 1.0f;
}
void LevelEditor::SpeedUpSmall() {
    _speed += 0.1f;
}
void LevelEditor::SpeedDownSmall() {
    _speed -= 0.1f;
}

engine::Color LevelEditor::RadomizeColor() {
    std::vector<float> values = {0.0f, 1.0f, engine::Random::Range(0.0f, 1.0f)};
    engine::Color c;
    c.r = values[static_cast<size_t>(engine::Random::Range(0, 3))];
    values.erase(std::find(values.begin(), values.end(), c.r));
    c.g = values[static_cast<size_t>(engine::Random::Range(0, 2))];
    values.erase(std::find(values.begin(), values.end(), c.g));
    c.b = values[0];
    c.a = 1;
    return c;
}

void LevelEditor::ConfirmAddingCar() {
    if (!IsCarAddModalActive) return;
    SpawnEnemyRecord row;
    row.CarModel = _selectedModel;
    row.Color = RadomizeColor();
    row.Speed = _speed;
    row.Lane = _laneNumber;
    row.SpawnTime = TimeElapsed;
    if (EditorSpawningEnemies* spawner = Enemies.Get()) {
        spawner->Enemies.push_back(row);
        spawner->SpawnEditorCar(spawner->Enemies.back());
    }
    if (engine::Object* window = AddEnemyCarUi.Get()) window->SetActive(false);
    IsCarAddModalActive = false;
    SaveBackup();
    SetControlsEnabled(true);
}

void LevelEditor::CancelAddingCar() {
    if (engine::Object* window = AddEnemyCarUi.Get()) window->SetActive(false);
    IsCarAddModalActive = false;
    SetControlsEnabled(true);
}

void LevelEditor::SetControlsEnabled(bool enabled) {
    if (auto* controls = engine::Find<PlayerControls>()) controls->SetEnabled(enabled);
}

void LevelEditor::DeleteCar(const SpawnEnemyRecord& row) {
    if (EditorSpawningEnemies* spawner = Enemies.Get()) {
        auto& rows = spawner->Enemies;
        const auto it =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return SameRow(r, row); });
        if (it != rows.end()) rows.erase(it);
    }
    SaveBackup();
}

void LevelEditor::ScrollSpeedUp() {
    if (EditorScrollScript* road = Scrollables.Get()) {
        road->Speed += 0.5f;
        if (EditorWorld* world = World.Get()) world->ScrollSpeed = road->Speed;
    }
    ShowScrollSpeed();
}

void LevelEditor::ScrollSpeedDown() {
    if (EditorScrollScript* road = Scrollables.Get()) {
        road->Speed -= 0.5f;
        if (EditorWorld* world = World.Get()) world->ScrollSpeed = road->Speed;
    }
    ShowScrollSpeed();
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

void LevelEditor::SetLanes(int32_t count) {
    if (engine::Object* o = TwoLanesTilemap.Get()) o->SetActive(count == 2);
    if (engine::Object* o = ThreeLanesTilemap.Get()) o->SetActive(count == 3);
    if (engine::Object* o = FourLanesTilemap.Get()) o->SetActive(count == 4);
    // The car rides on a lane; off it first, or it goes with the lanes.
    if (Player* player = engine::Find<Player>()) player->Owner().SetParent(nullptr, true);
    DestroyAllLanes();
    for (int32_t n = 1; n <= count; ++n)
        CreateLane((static_cast<float>(n) - 0.5f * static_cast<float>(count + 1)) * LaneWidth, n);
}

void LevelEditor::CreateLane(float posX, int32_t laneNo) {
    engine::Object* container = LanesContainer.Get();
    const engine::Object* prototype = LaneTemplate.Get();
    if (!container || !prototype) return;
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

int32_t LevelEditor::LanesOnRoad() const {
    int32_t lanes = 0;
    if (const engine::Object* container = LanesContainer.Get())
        for (const auto& child : container->Children())
            if (!child->IsDestroyed()) ++lanes;
    return lanes;
}

void LevelEditor::CreateButton() {
    const int32_t lanes = LanesOnRoad();
    if (lanes == 0) {
        SetStatus("Choose 2, 3 or 4 lanes first");
        return;
    }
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

void LevelEditor::SaveBackup() {
    Save(kBackupName, kBackupLevelName);
}

void LevelEditor::SaveLevel() {
    if (Save(LevelName, LevelName)) SetStatus("Saved " + LevelName + EditorSaveSystem::kExtension);
}

bool LevelEditor::Save(const std::string& name, const std::string& levelName) {
    const EditorSpawningEnemies* spawner = Enemies.Get();
    const EditorWorld* world = World.Get();
    if (!spawner || !world) return false;
    // Before the road is created the world has no lanes yet: the lanes on show count.
    const int32_t lanes = LaneCount() > 0 ? LaneCount() : LanesOnRoad();
    const LevelData level(levelName, spawner->Enemies, lanes, world->ScrollSpeed);
    std::string error;
    if (!EditorSaveSystem::Save(name, level, &error)) {
        SetStatus(name + EditorSaveSystem::kExtension + " not saved: " + error);
        return false;
    }
    return true;
}

void LevelEditor::LoadBackup() {
    Load(kBackupName);
}

void LevelEditor::LoadLevel() {
    Load(LevelName);
}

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
    // Every row must name a template before anything changes: a half-loaded level would be
    // written over the backup by the next change.
    std::vector<SpawnEnemyRecord> rows;
    rows.reserve(data->Enemies.size());
    for (const EnemyDataRecord& enemy : data->Enemies) {
        rows.push_back(MapSpawnEnemyRecord(enemy));
        if (!rows.back().CarModel) {
            SetStatus(file + " not loaded: no car or truck named \"" + enemy.CarModelId + "\"");
            return false;
        }
    }
    if (data->NoOfLanes == 4) SetFourLanes();
    if (data->NoOfLanes == 3) SetThreeLanes();
    if (data->NoOfLanes == 2) SetTwoLanes();
    EditorWorld* world = World.Get();
    EditorSpawningEnemies* spawner = Enemies.Get();
    if (!world || !spawner) return false;
    world->ScrollSpeed = data->WorldSpeed;
    for (SpawnEnemyRecord& row : rows) spawner->Enemies.push_back(row);
    spawner->ReloadEnemies();
    if (EditorScrollScript* road = Scrollables.Get()) road->Speed = world->ScrollSpeed;
    ShowScrollSpeed();
    if (SpawningEnemies* exported = ExportEnemiesObject.Get()) {
        exported->Enemies = spawner->Enemies;
        std::stable_sort(exported->Enemies.begin(), exported->Enemies.end(),
                         [](const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
                             return a.SpawnTime < b.SpawnTime;
                         });
    }
    // Loaded while editing, the new lanes take over at once (the initial screen's create
    // button does this otherwise). The cars went with the old lanes, so the level plays again
    // from 0 with every row to come.
    const engine::Object* screen = InitialScreenUi.Get();
    if (screen && !screen->ActiveSelf()) {
        CreateButton();
        TimeElapsed = 0;
        spawner->RestartSpawning();
    }
    SetStatus("Loaded " + file + ": " + std::to_string(rows.size()) + " cars, " +
              std::to_string(data->NoOfLanes) + " lanes");
    return true;
}

void LevelEditor::NextLevelName() {
    LevelName = LevelSceneName(LevelNumberOfName(LevelName) % kLevelCount + 1);
    SetText(engine::FindByName("LevelNameText"), LevelName);
}

void LevelEditor::PreviousLevelName() {
    const int32_t n = LevelNumberOfName(LevelName);
    LevelName = LevelSceneName(n <= 1 ? kLevelCount : n - 1);
    SetText(engine::FindByName("LevelNameText"), LevelName);
}

void LevelEditor::SetStatus(std::string text) {
    _status = std::move(text);
    SetText(StatusText.Get(), _status);
}

void LevelEditor::RemapRefs(const engine::RefRemap& remap) {
    remap(World);
    remap(Enemies);
    remap(ExportEnemiesObject);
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
    remap(_clockTimeText);
    remap(_selectedModel);
}

}  // namespace vornix
