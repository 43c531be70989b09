/*
 * Dresses the player's car from the save at start and decides what each contact does to it.
 * OnStart applies the saved car, then the shield, then the night look, which recolours what the
 * first step painted. During play OnFrame ties the engine's pitch to the road speed. OnTrigger
 * sorts contacts by tag, and those with cars end in Hit, which spends the shield or hands over to
 * PauseMenu::GameOver.
 */
#include "world/Player.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "world/CrashImpact.h"
#include "world/PauseMenu.h"
#include "world/PlayerStaticData.h"
#include "world/RammedByPlayer.h"
#include "world/TriggeredByPlayer.h"
#include "world/World.h"

namespace vornix {
namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

engine::SpriteRenderer* RendererOf(engine::Object* object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Color FromRgb(const RgbArray& rgb) {
    return {rgb[0], rgb[1], rgb[2], 1};
}

}  // namespace

void Player::OnStart() {
    SetPlayerEngineSound();
    LoadPlayerCar();
    LoadBubble();
    LoadDarknessOverlay();
}

float Player::EnginePitch(float roadSpeed) {
    // A road speed of 10 gives 0.85 + 0.3 = 1.15, and from about 21.7 upward the pitch stays at
    // 1.5.
    return std::clamp(0.85f + 0.03f * roadSpeed, 0.8f, 1.5f);
}

void Player::OnFrame() {
    // The road's speed is the level's scroll under the running time scale (modes, effects, the
    // crash's slow-down); a paused game keeps the last pitch.
    const float scale = engine::Time::Scale();
    if (scale <= 0) return;
    const World* world = engine::Find<World>();
    if (!world) return;
    if (auto* sound = Owner().GetComponent<engine::AudioPlayer>())
        sound->pitch = EnginePitch(world->ScrollSpeed * scale);
}

void Player::SetPlayerEngineSound() {
    if (auto* sound = Owner().GetComponent<engine::AudioPlayer>())
        sound->SetEnabled(SettingsSystem::Instance().SoundsEnabled);
}

// Only the "PlayerColor" layer is tinted; "PlayerNoColor" gets its sprite and keeps its own
// colour. If the repositories or the car's record are not found, the sprites already in the scene
// stay.
void Player::LoadPlayerCar() {
    const CarData& car = SaveSystem::Instance().Car;
    const Repositories* repositories = engine::Find<Repositories>();
    if (!repositories) return;
    const CarRecord* record = repositories->CarsRepository.Find(car.CarModel);
    if (!record) return;
    if (auto* paint = RendererOf(Owner().FindChild("PlayerColor"))) {
        paint->color = FromRgb(car.Color);
        paint->sprite = record->Color;
    }
    if (auto* fixed = RendererOf(Owner().FindChild("PlayerNoColor")))
        fixed->sprite = record->NoColor;
    // Model 0 means the car has no decal.
    if (car.DecalModel == 0) return;
    const DecalRecord* decal = repositories->DecalsRepository.Find(car.DecalModel);
    if (!decal) return;
    if (auto* layer = RendererOf(engine::FindByName("PlayerDecal"))) {
        layer->color = FromRgb(car.DecalColor);
        // Decal sprites are kept per car model. Without one for this car the layer keeps its
        // sprite and only its colour changes.
        if (const auto* sprite = decal->Sprites.Find(car.CarModel)) layer->sprite = *sprite;
    }
}

void Player::LoadBubble() {
    if (!PlayerStaticData::BubbleUnlocked && !SaveSystem::Instance().ShieldPurchased) return;
    BubbleActive = true;
    if (engine::Object* bubble = BubbleOverlay.Get()) bubble->SetActive(true);
    if (auto* animator = Owner().GetComponent<engine::Animator>()) animator->Play("Bubble");
    // A one-time shield is used up by this start; the permanent one comes back every level.
    PlayerStaticData::BubbleUnlocked = false;
}

void Player::LoadDarknessOverlay() {
    const World* world = engine::Find<World>();
    if (!world || !world->Darkness) return;
    if (engine::Object* overlay = DarknessOverlay.Get()) overlay->SetActive(true);
    // Replaces the saved paint and decal colours, so this has to run after LoadPlayerCar, which
    // would otherwise put them back.
    const engine::Color grey{kNightGrey, kNightGrey, kNightGrey, 1};
    if (auto* paint = RendererOf(Owner().FindChild("PlayerColor"))) paint->color = grey;
    if (auto* decal = RendererOf(engine::FindByName("PlayerDecal"))) decal->color = grey;
}

void Player::DisableBubble() {
    BubbleActive = false;
    if (engine::Object* bubble = BubbleOverlay.Get()) bubble->SetActive(false);
    PlaySound("ShieldBreak");
    if (World* world = engine::Find<World>()) world->Score.ShieldBroken();
}

// The World's flag counts in development builds only.
bool Player::GodMode() const {
    const World* world = engine::Find<World>();
    return engine::Platform::IsDevelopmentBuild() && world && world->GodMode;
}

// The order matters: god mode leaves the shield unspent, and a shield takes exactly one hit before
// the next one ends the run.
void Player::Hit() {
    if (GodMode()) return;
    if (BubbleActive) {
        DisableBubble();
        return;
    }
    if (PauseMenu* menu = engine::Find<PauseMenu>()) menu->GameOver();
}

void Player::OnTrigger(engine::BoxCollider& other) {
    engine::Object& object = other.Owner();
    const std::string& tag = object.tag;
    // The trace line is written before the effect, so that it comes before what the effect
    // writes (an effect's begin, a crash).
    auto trace = [&](const char* result) {
        engine::Trace::Write("contact",
                             {{"tag", tag}, {"template", object.name}, {"result", result}});
    };
    // Once the level is completed the car drives off untouchable: the reward is paid and saved,
    // so neither a crash nor a coin may change the run any more.
    const PauseMenu* menu = engine::Find<PauseMenu>();
    if (menu && menu->Completed()) {
        if (tag == "Pickup" || tag == "Obstacle" || tag == "Enemy" || tag == "Police")
            trace("completed");
        return;
    }
    if (tag == "Pickup") {
        trace("trigger");
        if (auto* pickup = object.GetComponent<TriggeredByPlayer>()) pickup->Trigger();
    } else if (tag == "Obstacle") {
        // Tested here because an obstacle acts through its own Trigger, which does not pass
        // through the check in Hit at this point.
        if (GodMode()) {
            trace("ignored");
            return;
        }
        trace("trigger");
        if (auto* obstacle = object.GetComponent<TriggeredByPlayer>()) obstacle->Trigger();
    } else if (tag == "Enemy" || tag == "Police") {
        // Nitro rams "Enemy" cars only; a "Police" car still counts as a hit.
        if (tag == "Enemy" && NitroActive) {
            trace("rammed");
            PlaySound("Bomb");
            if (auto* enemy = object.GetComponent<RammedByPlayer>()) enemy->BombIt();
            return;
        }
        // Tests in the same order as Hit, so that the traced result matches what Hit is about to
        // do. Keep the two in step.
        trace(GodMode() ? "ignored" : (BubbleActive ? "bubble" : "crash"));
        // Set before Hit, which can reach CrashImpact::Play through GameOver within the same call.
        // It is also set when god mode or the shield absorbs the contact.
        if (CrashImpact* impact = engine::Find<CrashImpact>())
            impact->Hitter = engine::Handle<engine::Object>(&object);
        Hit();
    }
}

void Player::RemapRefs(const engine::RefRemap& remap) {
    remap(DarknessOverlay);
    remap(BubbleOverlay);
}

}  // namespace vornix
