#include "traffic/HazardTemplates.h"

#include "core/ComfortOptions.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "traffic/BombPickup.h"
#include "traffic/Explosion.h"
#include "traffic/MoneyPickup.h"
#include "traffic/NitroPickup.h"
#include "traffic/PoliceCar.h"
#include "traffic/PuddleObstacle.h"
#include "traffic/RigidObstacle.h"
#include "traffic/TeleportPickup.h"
#include "traffic/TimeshiftPickup.h"

namespace vornix {
namespace {

// Drawing order from the road up: obstacles lie on it, pickups over them, cars over both (enemy
// cars at 10, the player at 20).
constexpr int kObstacleOrder = 4;
constexpr int kPickupOrder = 6;
constexpr int kPoliceOrder = 12;

// Puts the renderer on a child of its own rather than on the parent, so that a track can scale,
// fade or swap one picture without touching the parent's collider or the other pictures.
engine::SpriteRenderer* Layer(engine::Engine& e, engine::Object& parent, const char* name,
                              const std::string& sprite, int order) {
    auto* r = e.CreateObject(name, &parent)->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Assets::FindSprite(sprite);
    r->sortingOrder = order;
    return r;
}

// The length is set by hand, so it has to cover the last key of the tracks added later.
engine::AnimState Looping(const char* name, float length) {
    engine::AnimState s;
    s.name = name;
    s.clip.length = length;
    s.clip.loop = true;
    return s;
}

engine::AnimTrack Keys(const char* path, engine::AnimProperty property,
                       std::vector<engine::AnimTrack::Key> keys) {
    engine::AnimTrack t;
    t.path = path;
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

// Red, dark, blue, both faint: a light bar turning at eight frames a second, or at two on a calm
// screen, where no colour flashes more than once a second.
void AddLightBar(engine::Animator& animator) {
    const float kFrame = ComfortOptions::On(Comfort::CalmScreen) ? 0.5f : 0.125f;
    engine::AnimState lights = Looping("Lights", 4 * kFrame);
    engine::AnimTrack frames;
    frames.path = "LightBar";
    frames.property = engine::AnimProperty::Sprite;
    for (int i = 0; i < 4; ++i)
        frames.sprites.push_back({kFrame * static_cast<float>(i),
                                  engine::Assets::FindSprite("police_light_" + std::to_string(i))});
    lights.clip.Track(std::move(frames));
    animator.AddState(std::move(lights), 1);
}

template <class Kind>
engine::Object* MakeObstacle(engine::Engine& e, const char* name, const char* sprite,
                             engine::Vec2 box) {
    engine::Object* o = e.CreateTemplate(name);
    o->tag = "Obstacle";
    o->AddComponent<Kind>();
    o->AddComponent<engine::BoxCollider>()->size = box;
    Layer(e, *o, "Sprite", sprite, kObstacleOrder);
    if (ComfortOptions::On(Comfort::ClearShapes))
        Layer(e, *o, "ShapeMark", "mark_hazard", kObstacleOrder + 1);
    return o;
}

// With clear shapes each pickup sits in a frame of its own shape, so that none is told from
// another by its colour alone.
const char* ShapeMarkOf(PickupType type) {
    switch (type) {
        case PickupType::Bomb:
            return "mark_triangle";
        case PickupType::Nitro:
            return "mark_square";
        case PickupType::Teleport:
            return "mark_diamond";
        case PickupType::Timeshift:
            return "mark_hexagon";
        default:
            return "mark_star";
    }
}

template <class Kind>
void AddPickup(engine::Engine& e, PickupsRepository& catalogue, PickupType type,
               const char* sprite) {
    engine::Object* o = e.CreateTemplate(std::string(PickupTypeName(type)));
    o->tag = "Pickup";
    o->AddComponent<Kind>();
    o->AddComponent<engine::BoxCollider>()->size = {1.2f, 1.2f};
    Layer(e, *o, "PickupSprite", sprite, kPickupOrder);
    if (ComfortOptions::On(Comfort::ClearShapes))
        Layer(e, *o, "ShapeMark", ShapeMarkOf(type), kPickupOrder - 1);
    // A slow pulse tells an item from the road markings.
    engine::AnimState pulse = Looping("Pulse", 0.8f);
    pulse.clip.Track(
        Keys("PickupSprite", engine::AnimProperty::ScaleX, {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}}));
    pulse.clip.Track(
        Keys("PickupSprite", engine::AnimProperty::ScaleY, {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}}));
    o->AddComponent<engine::Animator>()->AddState(std::move(pulse));
    catalogue.Add(type, o);
}

}  // namespace

NamedTemplates BuildPoliceTemplates(engine::Engine& e,
                                    std::shared_ptr<const engine::AudioClip> siren) {
    NamedTemplates out;
    engine::Object* car = e.CreateTemplate("police");
    car->tag = "Police";
    car->AddComponent<PoliceCar>();
    car->AddComponent<engine::BoxCollider>()->size = {1.5f, 3.0f};
    auto* sound = car->AddComponent<engine::AudioPlayer>();
    sound->clip = std::move(siren);
    sound->loop = true;
    // The car's start silences it when sounds are off; so does the template, or it would blip
    // for the frame between its creation and that start.
    sound->volume = SettingsSystem::Instance().SoundsEnabled ? 0.35f : 0.0f;
    sound->playOnActivate = true;
    Layer(e, *car, "Body", "police_body", kPoliceOrder);
    // One step above the body, at 13, so the bar is drawn on the roof and still under the player
    // at 20.
    Layer(e, *car, "LightBar", "police_light_0", kPoliceOrder + 1);
    auto* animator = car->AddComponent<engine::Animator>();
    animator->AddState(Looping("Drive", 1), 0);  // the first state is where the car starts
    // These are the names of the two children made above; a picture left out of the list would
    // stay opaque through the explosion.
    AddExplosionState(e, *car, *animator, {"Body", "LightBar"});
    AddLightBar(*animator);
    out.Add("police", car);
    return out;
}

NamedTemplates BuildObstacleTemplates(engine::Engine& e) {
    NamedTemplates out;
    // The table key is what a lookup uses, and the template's own name repeats it, so the traces
    // that log an object's name stay readable.
    out.Add("puddle", MakeObstacle<PuddleObstacle>(e, "puddle", "obstacle_puddle", {2.0f, 1.6f}));
    out.Add("barrier", MakeObstacle<RigidObstacle>(e, "barrier", "obstacle_barrier", {2.2f, 1.0f}));
    out.Add("cones", MakeObstacle<RigidObstacle>(e, "cones", "obstacle_cones", {2.2f, 1.0f}));
    return out;
}

void BuildPickupTemplates(engine::Engine& e, PickupsRepository& catalogue) {
    AddPickup<BombPickup>(e, catalogue, PickupType::Bomb, "pickup_bomb");
    AddPickup<TeleportPickup>(e, catalogue, PickupType::Teleport, "pickup_teleport");
    AddPickup<NitroPickup>(e, catalogue, PickupType::Nitro, "pickup_nitro");
    AddPickup<TimeshiftPickup>(e, catalogue, PickupType::Timeshift, "pickup_timeshift");
    AddPickup<MoneyPickup>(e, catalogue, PickupType::Money, "pickup_money");
}

}  // namespace vornix
