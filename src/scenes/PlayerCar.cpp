// The player car of a level scene: picture layers, shield bubble, night overlay, engine sound,
// trigger box and the animation states the game plays by name.
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundSynth.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "scenes/LevelParts.h"
#include "world/LaneMoveCue.h"
#include "world/NearMissDetector.h"
#include "world/Player.h"
#include "world/PlayerControls.h"

namespace vornix {
namespace {

engine::Object* Layer(engine::Engine& e, engine::Object& car, const char* name, const char* sprite,
                      int order) {
    engine::Object* o = e.CreateObject(name, &car);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Assets::FindSprite(sprite);
    r->sortingOrder = order;
    return o;
}

engine::AnimTrack Track(std::string path, engine::AnimProperty property,
                        std::vector<engine::AnimTrack::Key> keys) {
    engine::AnimTrack track;
    track.path = std::move(path);
    track.property = property;
    track.keys = std::move(keys);
    return track;
}

engine::AnimState State(std::string name, float length, bool loop, std::string next = {}) {
    engine::AnimState s;
    s.name = std::move(name);
    s.clip.length = length;
    s.clip.loop = loop;
    s.next = std::move(next);
    return s;
}

void AddCarStates(engine::Animator& animator) {
    using engine::AnimProperty;
    const float y = PlayerControls::kDrivingHeight;
    // Layer 0 moves the whole car.
    animator.AddState(State("Drive", 1, true), 0);
    auto runaway = State("LevelRunaway", 1.8f, false);
    runaway.clip.Track(Track("", AnimProperty::PositionY,
                             {{0, y}, {0.5f, y - 0.4f}, {1.0f, y + 3}, {1.8f, y + 26}}));
    animator.AddState(std::move(runaway), 0);
    auto spinLeft = State("SpinLeft", 0.6f, false, "Drive");
    spinLeft.clip.Track(Track("", AnimProperty::Rotation, {{0, 0}, {0.6f, 360}}));
    animator.AddState(std::move(spinLeft), 0);
    auto spinRight = State("SpinRight", 0.6f, false, "Drive");
    spinRight.clip.Track(Track("", AnimProperty::Rotation, {{0, 0}, {0.6f, -360}}));
    animator.AddState(std::move(spinRight), 0);
    // The teleport takes the car in (it vanishes, and stays gone) and lets it out again.
    auto teleportIn = State("TeleportIn", 0.4f, false);
    auto teleportOut = State("TeleportOut", 0.4f, false, "Drive");
    for (const char* layer : {"PlayerColor", "PlayerDecal", "PlayerNoColor"}) {
        teleportIn.clip.Track(Track(layer, AnimProperty::Alpha, {{0, 1}, {0.4f, 0}}));
        teleportOut.clip.Track(Track(layer, AnimProperty::Alpha, {{0, 0}, {0.4f, 1}}));
    }
    teleportIn.clip.Track(Track("", AnimProperty::ScaleX, {{0, 1}, {0.4f, 0.3f}}));
    teleportOut.clip.Track(Track("", AnimProperty::ScaleX, {{0, 0.3f}, {0.4f, 1}}));
    animator.AddState(std::move(teleportOut), 0);
    animator.AddState(std::move(teleportIn), 0);

    // Layer 1 breathes the shield bubble while it is up.
    animator.AddState(State("BubbleIdle", 1, true), 1);
    auto bubble = State("Bubble", 1.2f, true);
    bubble.clip.Track(Track("Bubble", AnimProperty::ScaleX, {{0, 1}, {0.6f, 1.06f}, {1.2f, 1}}));
    bubble.clip.Track(Track("Bubble", AnimProperty::ScaleY, {{0, 1}, {0.6f, 1.04f}, {1.2f, 1}}));
    animator.AddState(std::move(bubble), 1);
}

}  // namespace

engine::Object* BuildPlayerCar(engine::Engine& e, engine::Object& lane) {
    engine::Object* car = e.CreateObject("Player", &lane);
    car->transform.localPosition = {0, PlayerControls::kDrivingHeight, 0};

    auto* player = car->AddComponent<Player>();
    car->AddComponent<PlayerControls>();
    auto* hum = car->AddComponent<engine::AudioPlayer>();
    hum->clip = MakeSound("PlayerEngine", e.Audio().Heard());
    hum->loop = true;
    hum->volume = 0.3f;
    AddCarStates(*car->AddComponent<engine::Animator>());
    // A little smaller than the picture: a scrape of the bumpers is forgiven.
    car->AddComponent<engine::BoxCollider>()->size = {1.5f, 3.0f};

    // A light under the car marks it as the player's whatever its paint.
    Layer(e, *car, "PlayerGlow", "player_glow", 19);
    // Paint, decal on the paint, then the unpainted parts (glass, lights) on top.
    Layer(e, *car, "PlayerColor", "car1_color", 20);
    Layer(e, *car, "PlayerDecal", "", 21);
    Layer(e, *car, "PlayerNoColor", "car1_nocolor", 22);
    engine::Object* bubble = Layer(e, *car, "Bubble", "shield_bubble", 23);
    bubble->SetActive(false);
    // Exhaust flames under nitro, flickering through their frames; the nitro shows them.
    engine::Object* flame = Layer(e, *car, "NitroFlame", "nitro_flame_0", 19);
    flame->transform.localPosition = {0, -2.5f, 0};
    auto flicker = State("Flicker", 0.2f, true);
    engine::AnimTrack frames;
    frames.property = engine::AnimProperty::Sprite;
    for (int i = 0; i < 4; ++i)
        frames.sprites.push_back({0.05f * static_cast<float>(i),
                                  engine::Assets::FindSprite("nitro_flame_" + std::to_string(i))});
    flicker.clip.Track(std::move(frames));
    flame->AddComponent<engine::Animator>()->AddState(std::move(flicker));
    flame->SetActive(false);
    engine::Object* night = Layer(e, *car, "DarknessOverlay", "night_overlay", 60);
    night->SetActive(false);

    // Under the car, and outside it: it stays on the lane the car left.
    engine::Object* streak = e.CreateObject("LaneStreak");
    auto* lines = streak->AddComponent<engine::SpriteRenderer>();
    lines->sprite = engine::Assets::FindSprite("lane_streak");
    lines->sortingOrder = 19;
    streak->SetActive(false);
    // On the road, under every car.
    engine::Object* marks = e.CreateObject("TyreMarks");
    auto* ink = marks->AddComponent<engine::SpriteRenderer>();
    ink->sprite = engine::Assets::FindSprite("tyre_marks");
    ink->sortingOrder = -50;
    marks->SetActive(false);
    car->AddComponent<NearMissDetector>();
    auto* cue = car->AddComponent<LaneMoveCue>();
    cue->Streak = streak;
    cue->TyreMarks = marks;

    player->BubbleOverlay = bubble;
    player->DarknessOverlay = night;
    return car;
}

}  // namespace vornix
