/*
 * Blows cars up in two halves that meet in one animator state. AddExplosionState builds the state
 * on a car template; BlowUp later plays it by name on a single car and takes its length as the
 * delay before destruction. The template half has to come first.
 */
#include "traffic/Explosion.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace vornix {

void BlowUp(engine::Object& car) {
    // Also before the car's start step: a bomb may reach a car in the frame it was made.
    if (auto* box = car.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    float length = 0;
    if (auto* animator = car.GetComponent<engine::Animator>()) {
        animator->Play(kExplosionState);
        // Asked after Play, so that it is the explosion's 0.6 s and not the length of the state
        // before. A car without an animator keeps 0 and is destroyed with no delay.
        length = animator->CurrentStateLength(0);
    }
    engine::Destroy(&car, length);
}

namespace {

constexpr float kLength = 0.6f;
constexpr int kFrames = 8;
// Over every car, the player's included.
constexpr int kBlastOrder = 40;

}  // namespace

void AddExplosionState(engine::Engine& e, engine::Object& car, engine::Animator& animator,
                       std::initializer_list<const char*> layers) {
    using engine::AnimProperty;
    engine::Object* blast = e.CreateObject("Blast", &car);
    auto* renderer = blast->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Assets::FindSprite("explosion_0");
    renderer->sortingOrder = kBlastOrder;
    blast->SetActive(false);

    engine::AnimState boom;
    boom.name = kExplosionState;
    boom.clip.length = kLength;
    engine::AnimTrack shown;
    shown.path = "Blast";
    shown.property = AnimProperty::Active;
    shown.keys = {{0, 1}, {kLength, 1}};
    boom.clip.Track(std::move(shown));
    engine::AnimTrack frames;
    frames.path = "Blast";
    frames.property = AnimProperty::Sprite;
    // Frame i starts at 0.6 * i / 8 s: frame 1 at 0.075, frame 7 at 0.525, so the last one gets
    // the same 0.075 s as the others.
    for (int i = 0; i < kFrames; ++i)
        frames.sprites.push_back({kLength * static_cast<float>(i) / kFrames,
                                  engine::Assets::FindSprite("explosion_" + std::to_string(i))});
    boom.clip.Track(std::move(frames));
    for (const char* layer : layers) {
        engine::AnimTrack fade;
        fade.path = layer;
        fade.property = AnimProperty::Alpha;
        // The layers stay opaque for 0.15 s and are gone by 0.35 s, while the fireball still runs.
        fade.keys = {{0, 1}, {0.15f, 1}, {0.35f, 0}};
        boom.clip.Track(std::move(fade));
    }
    animator.AddState(std::move(boom), 0);
}

}  // namespace vornix
