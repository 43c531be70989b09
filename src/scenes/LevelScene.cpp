#include "scenes/LevelScene.h"

#include <string>

#include "audio/MusicNames.h"
#include "audio/SoundSynth.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "menus/Repositories.h"
#include "profile/SaveSystem.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelParts.h"
#include "traffic/EnemyTemplates.h"
#include "traffic/SpawningEnemies.h"
#include "world/CameraRatio.h"
#include "world/ContentCheck.h"
#include "world/PendingSpawners.h"
#include "world/PickupType.h"
#include "world/PlayerControls.h"
#include "world/ScrollScript.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace vornix {
namespace {

std::string Row(const char* schedule, size_t index, const char* field) {
    return std::string(schedule) + "[" + std::to_string(index) + "]." + field;
}

// The profile's car and decal must be in the catalogues: the car is drawn from them.
void CheckProfileCar(const Repositories& repositories, ContentCheck& check) {
    const CarData& car = SaveSystem::Instance().Car;
    check.Expect(repositories.CarsRepository.Contains(car.CarModel), Repositories::kCarsFile,
                 "cars",
                 "no car with id " + std::to_string(car.CarModel) + " (the player's car in " +
                     SaveSystem::kFileName + ")");
    if (car.DecalModel == 0) return;
    const DecalRecord* decal = repositories.DecalsRepository.Find(car.DecalModel);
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
}

void BuildRoad(engine::Engine& e, int32_t lanes) {
    engine::Object* road = e.CreateObject("Road");
    road->AddComponent<ScrollScript>()->Height = kRoadTileHeight;
    const std::string sprite = "road_" + std::to_string(lanes);
    // Two tiles on top of each other cover the view at every phase of the scroll.
    for (int i = 0; i < 2; ++i) {
        engine::Object* tile = e.CreateObject("RoadTile" + std::to_string(i), road);
        tile->transform.localPosition = {0, kRoadTileHeight * static_cast<float>(i), 0};
        auto* r = tile->AddComponent<engine::SpriteRenderer>();
        r->sprite = GetSprite(sprite);
        r->sortingOrder = -100;
    }
}

engine::Object* BuildLanes(engine::Engine& e, int32_t count) {
    engine::Object* lanes = e.CreateObject("Lanes");
    engine::Object* first = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        engine::Object* lane = e.CreateObject("Lane" + std::to_string(i), lanes);
        lane->transform.localPosition = {(static_cast<float>(i) - 0.5f * (count - 1)) * kLaneWidth,
                                         0, 0};
        if (!first) first = lane;
    }
    return first;
}

void BuildSpawners(engine::Engine& e, const LevelDefinition& level, const EnemyTemplates& cars) {
    auto* enemies = e.CreateObject("SpawningEnemies")->AddComponent<SpawningEnemies>();
    for (const EnemyRow& row : level.Enemies) {
        SpawnEnemyRecord record;
        record.CarModel = *cars.Find(row.Car);
        record.SpawnTime = row.SpawnTime;
        record.Lane = row.Lane;
        record.Speed = row.Speed;
        record.Color = row.Color;
        enemies->Enemies.push_back(record);
    }
    // Kept with the scene; their cars, obstacles and pickups are not sent yet.
    auto* police = e.CreateObject("SpawningPolice")->AddComponent<SpawningPolice>();
    for (const PoliceRow& row : level.Police)
        police->PoliceCars.push_back(
            {nullptr, row.SpawnTime, row.Lane, row.Speed, row.Follow, row.Delay, row.SlowDuration});
    auto* obstacles = e.CreateObject("SpawningObstacles")->AddComponent<SpawningObstacles>();
    for (const ObstacleRow& row : level.Obstacles)
        obstacles->Obstacles.push_back({nullptr, row.SpawnTime, row.XCoord});
    auto* pickups = e.CreateObject("SpawningPickups")->AddComponent<SpawningPickups>();
    for (const PickupRow& row : level.Pickups)
        pickups->Pickups.push_back({PickupTypeFromName(row.Type).value_or(PickupType::Money),
                                    row.SpawnTime, row.Lane, row.Value});
    e.CreateObject("Obstacles");
}

// What only the scene can tell: names of templates, tracks and pickup kinds.
void CheckNames(const LevelDefinition& level, const EnemyTemplates& cars, ContentCheck& check) {
    if (!level.Music.empty())
        check.Expect(MusicNamesFromName(level.Music).has_value(), level.File, "music",
                     "no track named \"" + level.Music + "\"");
    for (size_t i = 0; i < level.Enemies.size(); ++i)
        check.Expect(cars.Contains(level.Enemies[i].Car), level.File, Row("enemies", i, "car"),
                     "no enemy car template named \"" + level.Enemies[i].Car + "\"");
    // No police car or obstacle templates exist yet, so no row can name one.
    for (size_t i = 0; i < level.Police.size(); ++i)
        check.Fail(level.File, Row("police", i, "car"),
                   "no police car template named \"" + level.Police[i].Car + "\"");
    for (size_t i = 0; i < level.Obstacles.size(); ++i)
        check.Fail(level.File, Row("obstacles", i, "obstacle"),
                   "no obstacle template named \"" + level.Obstacles[i].Obstacle + "\"");
    for (size_t i = 0; i < level.Pickups.size(); ++i)
        check.Expect(PickupTypeFromName(level.Pickups[i].Type).has_value(), level.File,
                     Row("pickups", i, "type"),
                     "no pickup kind named \"" + level.Pickups[i].Type +
                         "\" (Bomb, Teleport, Nitro, Timeshift, Money)");
}

// Every pickup a row sends needs its template in the level's catalogue.
void CheckPickups(const LevelDefinition& level, const Repositories& repositories,
                  ContentCheck& check) {
    for (size_t i = 0; i < level.Pickups.size(); ++i) {
        const auto type = PickupTypeFromName(level.Pickups[i].Type);
        if (!type) continue;  // reported with the names
        check.Expect(repositories.PickupsRepository.Contains(*type), level.File,
                     Row("pickups", i, "type"),
                     "the level has no pickup template for \"" + level.Pickups[i].Type + "\"");
    }
}

}  // namespace

bool BuildLevelScene(engine::Engine& e, int32_t number) {
    const std::string scene = "Level" + std::to_string(number);
    ContentCheck check;
    BuildServices(e, check);
    const auto level = LoadLevelDefinition(number, check);

    const EnemyTemplates cars = BuildEnemyTemplates(e, SynthesizeSound("EnemyEngine"));
    if (level) CheckNames(*level, cars, check);

    engine::Object* catalogues = e.CreateObject("Repositories");
    auto* repositories = catalogues->AddComponent<Repositories>();
    if (repositories->LoadCatalogues(check)) CheckProfileCar(*repositories, check);
    if (level) CheckPickups(*level, *repositories, check);

    const bool usable = check.Report(scene) && level;
    if (!usable) {
        e.Destroy(catalogues);
        BuildContentErrorScreen(e, scene + " cannot start", check);
        return false;
    }

    auto* world = e.CreateObject("World")->AddComponent<World>();
    world->LevelNumber = level->Number;
    world->ScrollSpeed = level->ScrollSpeed;
    world->LevelTime = level->LevelTime;
    world->Music = *MusicNamesFromName(level->Music);
    world->MusicStartPosition = level->MusicStartPosition;
    world->MoneyReward = level->MoneyReward;
    world->Darkness = level->Darkness;

    BuildCamera(e);
    BuildRoad(e, level->LaneCount);
    engine::Object* firstLane = BuildLanes(e, level->LaneCount);
    engine::Object* car = BuildPlayerCar(e, *firstLane);
    BuildSpawners(e, *level, cars);
    BuildLevelUi(e, *level, *world, *car->GetComponent<PlayerControls>());
    return true;
}

}  // namespace vornix
