#include "traffic/EnemyTemplates.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "traffic/EnemyCar.h"
#include "traffic/Explosion.h"

namespace vornix {
namespace {

struct Model {
    const char* name;
    engine::Vec2 box;  // the collider, a little inside the 1.9 x 3.4 (trucks 2.2 x 5) picture
};

constexpr Model kModels[] = {
    {"enemy1", {1.5f, 3.0f}}, {"enemy2", {1.5f, 3.0f}}, {"enemy3", {1.5f, 3.0f}},
    {"enemy4", {1.5f, 3.0f}}, {"enemy5", {1.5f, 3.0f}}, {"enemy6", {1.5f, 3.0f}},
    {"truck1", {1.8f, 4.6f}}, {"truck2", {1.8f, 4.6f}}, {"truck3", {1.8f, 4.6f}},
};

// Over the road and the obstacles, under the player car.
constexpr int kBodyOrder = 10;

void Layer(engine::Engine& e, engine::Object& car, const char* name, const std::string& sprite,
           int order) {
    auto* r = e.CreateObject(name, &car)->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Assets::FindSprite(sprite);
    r->sortingOrder = order;
}

void AddStates(engine::Engine& e, engine::Object& car, engine::Animator& animator) {
    engine::AnimState drive;
    drive.name = "Drive";
    drive.clip.loop = true;
    animator.AddState(std::move(drive));  // the first state is where the car starts
    AddExplosionState(e, car, animator, {"Color", "NoColor"});
}

std::vector<std::string> NamesStartingWith(std::string_view prefix) {
    std::vector<std::string> out;
    for (const Model& m : kModels)
        if (std::string_view(m.name).starts_with(prefix)) out.emplace_back(m.name);
    return out;
}

}  // namespace

float WidestEnemyWidth() {
    float widest = 0;
    for (const Model& m : kModels) widest = std::max(widest, m.box.x);
    return widest;
}

std::vector<std::string> EnemyCarNames() {
    return NamesStartingWith("enemy");
}

std::vector<std::string> EnemyTruckNames() {
    return NamesStartingWith("truck");
}

EnemyTemplates BuildEnemyTemplates(engine::Engine& e,
                                   std::shared_ptr<const engine::AudioClip> engineSound) {
    EnemyTemplates out;
    for (const Model& m : kModels) {
        engine::Object* car = e.CreateTemplate(m.name);
        car->tag = "Enemy";
        car->transform.localRotation = 180;
        car->AddComponent<EnemyCar>();
        car->AddComponent<engine::BoxCollider>()->size = m.box;
        auto* animator = car->AddComponent<engine::Animator>();
        auto* sound = car->AddComponent<engine::AudioPlayer>();
        sound->clip = engineSound;
        sound->loop = true;
        sound->volume = 0.2f;  // several cars hum at once, under the player's own engine
        // Off in the template: the car's start step switches it on (and so starts it) only
        // when sounds are on, so a silent game never blips.
        sound->playOnActivate = true;
        sound->SetEnabled(false);
        Layer(e, *car, "Color", std::string(m.name) + "_color", kBodyOrder);
        Layer(e, *car, "NoColor", std::string(m.name) + "_nocolor", kBodyOrder + 1);
        AddStates(e, *car, *animator);
        out.Add(m.name, car);
    }
    return out;
}

}  // namespace vornix
