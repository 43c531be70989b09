/*
 * Builds a playable level scene in two stages. The first loads the level, the templates and the
 * catalogues and collects every content problem in one ContentCheck, so that a broken level
 * reports all it can at once. Only when that check passes does the second stage create the world,
 * camera, road, lanes, player car, spawners and interface; otherwise the error screen takes their
 * place. Level rows name their templates as text, and those names are checked first and turned
 * into object handles later, when the spawners are filled. The later steps lean on the earlier
 * checks and dereference without testing again.
 */
#include "scenes/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundSynth.h"
#include "core/Money.h"
#include "core/MusicNames.h"
#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "editor/EditorPlaytest.h"
#include "editor/LevelFile.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "scenes/LevelParts.h"
#include "scenes/UiKit.h"
#include "traffic/EnemyTemplates.h"
#include "traffic/HazardTemplates.h"
#include "traffic/SpawningEnemies.h"
#include "traffic/SpawningObstacles.h"
#include "traffic/SpawningPickups.h"
#include "traffic/SpawningPolice.h"
#include "world/CameraRatio.h"
#include "world/PlayerControls.h"
#include "world/ScrollScript.h"
#include "world/ShakeBehaviour.h"
#include "world/World.h"

namespace vornix {
namespace {

// Gives the path of a field as the error screen shows it: schedule "enemies", index 3 and field
// "car" become "enemies[3].car". The index counts from zero, as in the file's array.
std::string Row(const char* schedule, size_t index, const char* field) {
    return std::string(schedule) + "[" + std::to_string(index) + "]." + field;
}

// The profile's car and decal must be in the catalogues: the car is drawn from them.
void CheckProfileCar(const Repositories& repositories, engine::ContentCheck& check) {
    const CarData& car = SaveSystem::Instance().Car;
    check.Expect(repositories.CarsRepository.Contains(car.CarModel), Repositories::kCarsFile,
                 "cars",
                 "no car with id " + std::to_string(car.CarModel) + " (the player's car in " +
                     SaveSystem::kFileName + ")");
    // Decal 0 means the car wears none, so there is nothing to look up.
    if (car.DecalModel == 0) return;
    const DecalRecord* decal = repositories.DecalsRepository.Find(car.DecalModel);
    // A missing decal ends the check here, because the sprite test below reads through the
    // pointer.
    if (!check.Expect(decal != nullptr, Repositories::kDecalsFile, "decals",
                      "no decal with id " + std::to_string(car.DecalModel) +
                          " (the player's decal in " + SaveSystem::kFileName + ")"))
        return;
    check.Expect(decal->Sprites.Contains(car.CarModel), Repositories::kDecalsFile, "decals",
                 "decal " + std::to_string(car.DecalModel) + " has no sprite for car " +
                     std::to_string(car.CarModel));
}

void BuildCamera(engine::Engine& e) {
    engine::Object* camera = e.CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>()->orthographicSize = kCameraSize;
    camera->AddComponent<CameraRatio>();
    camera->AddComponent<ShakeBehaviour>();
}

void BuildRoad(engine::Engine& e, int32_t lanes, const std::string& scenery) {
    engine::Object* road = e.CreateObject("Road");
    road->AddComponent<ScrollScript>()->Height = kRoadTileHeight;
    // The first look is the plain name: the editor draws its road with it too.
    std::string sprite = "road_" + std::to_string(lanes);
    // Any other scenery adds its name: 3 lanes with a scenery called "x" ask for the sprite
    // "road_3_x".
    if (scenery != kSceneries[0]) sprite += "_" + scenery;
    // Two tiles on top of each other cover the view at every phase of the scroll.
    for (int i = 0; i < 2; ++i) {
        engine::Object* tile = e.CreateObject("RoadTile" + std::to_string(i), road);
        // The tiles sit at y 0 and y 20. Both are children of the road, so moving that one object
        // carries them together without a gap.
        tile->transform.localPosition = {0, kRoadTileHeight * static_cast<float>(i), 0};
        auto* r = tile->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Assets::FindSprite(sprite);
        r->sortingOrder = -100;
    }
}

// Creates the lanes from left to right and returns the leftmost, on which the player's car is
// placed. With a count of zero it would return null, and the caller dereferences the result, so a
// level needs at least one lane.
engine::Object* BuildLanes(engine::Engine& e, int32_t count) {
    engine::Object* lanes = e.CreateObject("Lanes");
    engine::Object* first = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        engine::Object* lane = e.CreateObject("Lane" + std::to_string(i), lanes);
        // Centres the lanes on x = 0: three lanes stand at -1, 0 and 1 lane widths, four at -1.5,
        // -0.5, 0.5 and 1.5.
        lane->transform.localPosition = {(static_cast<float>(i) - 0.5f * (count - 1)) * kLaneWidth,
                                         0, 0};
        if (!first) first = lane;
    }
    return first;
}

// The level's templates by the names its rows give.
struct LevelTemplates {
    // BuildLevelScene fills these members by position, so their order must match its initializer.
    EnemyTemplates cars;
    NamedTemplates police;
    NamedTemplates obstacles;
};

// At night the traffic drives with its lights on, drawn over the darkness, so that a dark car
// coming in another lane is seen in time.
void AddNightLamps(engine::Engine& e, const LevelTemplates& t) {
    constexpr int kLampsOrder = 61;  // over the night overlay (60)
    // The lamps become a child of the template itself, so this runs once per template and not for
    // each car sent.
    auto lamps = [&](engine::Object* car, float front) {
        if (!car) return;
        engine::Object* o = e.CreateObject("NightLamps", car);
        o->transform.localPosition = {0, front, 0};
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Assets::FindSprite("night_lamps");
        r->sortingOrder = kLampsOrder;
    };
    // The front bumper, half the picture ahead of the centre (cars 3.4, trucks 5 long).
    for (const auto& [name, car] : t.cars)
        lamps(car.Get(), name.starts_with("truck") ? 2.45f : 1.65f);
    for (const auto& [name, car] : t.police) lamps(car.Get(), 1.65f);
}

// Turns authored rows into the records a spawner takes, in the same order. The member pointer says
// which handle of the record receives the template, so one function serves enemies, police and
// obstacles.
template <class Record>
std::vector<Record> Resolved(const std::vector<AuthoredRow<Record>>& rows,
                             const NamedTemplates& templates,
                             engine::Handle<engine::Object> Record::*model) {
    std::vector<Record> out;
    out.reserve(rows.size());
    for (const AuthoredRow<Record>& row : rows) {
        out.push_back(row.Row);
        // An unknown name leaves the record's handle as it was; CheckNames has already recorded
        // such a row as an error.
        if (const auto* found = templates.Find(row.Template)) out.back().*model = *found;
    }
    return out;
}

void BuildSpawners(engine::Engine& e, const LevelDefinition& level, const LevelTemplates& t) {
    e.CreateObject("SpawningEnemies")->AddComponent<SpawningEnemies>()->Enemies =
        Resolved(level.Enemies, t.cars, &SpawnEnemyRecord::CarModel);
    e.CreateObject("SpawningPolice")->AddComponent<SpawningPolice>()->PoliceCars =
        Resolved(level.Police, t.police, &SpawnPoliceRecord::PoliceModel);
    e.CreateObject("SpawningObstacles")->AddComponent<SpawningObstacles>()->Obstacles =
        Resolved(level.Obstacles, t.obstacles, &SpawnObstacleRecord::ObstaclePrefab);
    // Pickup rows carry a type instead of a template name, so they are passed on without
    // resolving.
    e.CreateObject("SpawningPickups")->AddComponent<SpawningPickups>()->Pickups = level.Pickups;
    e.CreateObject("Obstacles");
}

// Records one failure for each bad row and goes on, so a name misspelt in three rows is listed
// three times. The message ends with the known names, to show the author what could have been
// meant.
template <class Record>
void CheckTemplates(const LevelDefinition& level, const char* schedule, const char* field,
                    const char* what, const std::vector<AuthoredRow<Record>>& rows,
                    const NamedTemplates& templates, engine::ContentCheck& check) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (templates.Contains(rows[i].Template)) continue;
        std::string known;
        for (const auto& [name, model] : templates) known += (known.empty() ? "" : ", ") + name;
        check.Fail(level.File, Row(schedule, i, field),
                   std::string("no ") + what + " template named \"" + rows[i].Template + "\" (" +
                       known + ")");
    }
}

// What only the scene can tell: names of templates and tracks.
void CheckNames(const LevelDefinition& level, const LevelTemplates& t,
                engine::ContentCheck& check) {
    check.Expect(
        MusicNamesFromName(level.Music).has_value(), level.File, "music",
        level.Music.empty() ? "must name a track" : "no track named \"" + level.Music + "\"");
    CheckTemplates(level, "enemies", "car", "enemy car", level.Enemies, t.cars, check);
    CheckTemplates(level, "police", "car", "police car", level.Police, t.police, check);
    CheckTemplates(level, "obstacles", "obstacle", "obstacle", level.Obstacles, t.obstacles, check);
}

// Every pickup a row sends needs its template in the level's catalogue.
void CheckPickups(const LevelDefinition& level, const Repositories& repositories,
                  engine::ContentCheck& check) {
    for (size_t i = 0; i < level.Pickups.size(); ++i) {
        const PickupType type = level.Pickups[i].PickupType;
        check.Expect(
            repositories.PickupsRepository.Contains(type), level.File, Row("pickups", i, "type"),
            "the level has no pickup template for \"" + std::string(PickupTypeName(type)) + "\"");
    }
}

}  // namespace

LevelContent ContentOf(const LevelDefinition& level) {
    LevelContent content;
    content.LevelTime = level.LevelTime;
    int64_t coins = 0;
    for (const SpawnPickupRecord& pickup : level.Pickups) {
        // Everything but money counts as an effect pickup, whatever its value.
        if (pickup.PickupType != PickupType::Money) {
            ++content.EffectPickups;
            continue;
        }
        // As a money pickup pays: toward zero.
        if (std::isfinite(pickup.Value) && pickup.Value > 0)
            coins += static_cast<int64_t>(std::min(pickup.Value, 2147483647.0f));
    }
    content.CoinsOnRoad = AddMoney(0, coins);
    return content;
}

bool BuildLevelScene(engine::Engine& e, int32_t number) {
    const std::string scene = LevelSceneName(number);
    engine::ContentCheck check;
    BuildServices(e, check);
    auto level = LoadLevelDefinition(number, check);
    // Played from the editor: its level, on this level's music and scenery when it has none.
    const bool playtest = EditorPlaytest::Active();
    // A played level without music borrows all five settings below as a group, so its own reward,
    // darkness and scenery are replaced too. One that names a track keeps everything of its own.
    // If the numbered level did not load there is nothing to borrow, and the empty music goes on
    // to CheckNames.
    if (auto played = EditorPlaytest::LevelFor(number)) {
        if (level && played->Music.empty()) {
            played->Music = level->Music;
            played->MusicStartPosition = level->MusicStartPosition;
            played->MoneyReward = level->MoneyReward;
            played->Darkness = level->Darkness;
            played->Scenery = level->Scenery;
        }
        level = std::move(played);
    }

    const bool heard = e.Audio().Heard();
    // Built before the outcome is known, because the names in the rows can only be checked against
    // finished templates.
    const LevelTemplates templates{BuildEnemyTemplates(e, MakeSound("EnemyEngine", heard)),
                                   BuildPoliceTemplates(e, MakeSound("PoliceSiren", heard)),
                                   BuildObstacleTemplates(e)};
    if (level) CheckNames(*level, templates, check);

    engine::Object* catalogues = e.CreateObject("Repositories");
    auto* repositories = catalogues->AddComponent<Repositories>();
    // The player's car is looked up only in catalogues that loaded; otherwise a broken file would
    // also be reported as a missing car.
    if (repositories->LoadCatalogues(check)) CheckProfileCar(*repositories, check);
    BuildPickupTemplates(e, repositories->PickupsRepository);
    if (level) CheckPickups(*level, *repositories, check);

    // Report stands first so that it runs even when there is no level.
    const bool usable = check.Report(scene) && level;
    if (!usable) {
        // The repositories pointer must not be used after this; the error screen needs only the
        // texts in the check.
        e.Destroy(catalogues);
        BuildContentErrorScreen(e, scene + " cannot start", check);
        return false;
    }

    // The world is filled in before the interface is built, because the splash screen asks it for
    // the star targets while being built.
    auto* world = e.CreateObject("World")->AddComponent<World>();
    world->LevelNumber = level->Number;
    world->ScrollSpeed = level->ScrollSpeed;
    world->LevelTime = level->LevelTime;
    // Dereferenced without a test: CheckNames has recorded an error for any name that gives no
    // track, and such a level does not get this far.
    world->Music = *MusicNamesFromName(level->Music);
    world->MusicStartPosition = level->MusicStartPosition;
    world->MoneyReward = level->MoneyReward;
    world->Darkness = level->Darkness;
    world->Content = ContentOf(*level);

    // The lamps must be on the templates before the spawners receive them.
    if (level->Darkness) AddNightLamps(e, templates);

    BuildCamera(e);
    BuildRoad(e, level->LaneCount, level->Scenery);
    engine::Object* firstLane = BuildLanes(e, level->LaneCount);
    engine::Object* car = BuildPlayerCar(e, *firstLane);
    BuildSpawners(e, *level, templates);
    // Comes after the car, whose PlayerControls the steering pad and the arrow buttons are wired
    // to.
    BuildLevelUi(e, *level, *world, *car->GetComponent<PlayerControls>());
    if (playtest) {
        // A canvas of its own, outside "GUI", so the way back to the editor does not depend on
        // which pause menu screen is shown.
        engine::Object* canvas = ui::MakeCanvas(e, "PlaytestUi", 40);
        ui::MakeButton(*canvas, "BackToEditorButton", "EDITOR", ui::ButtonColor::Purple,
                       ui::kTopLeft, {150, -260}, {260, 110}, 40)
            ->AddListener([] { engine::LoadScene(kLevelEditorScene); });
    }
    return true;
}

}  // namespace vornix
