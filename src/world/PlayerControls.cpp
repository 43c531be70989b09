/*
 * Turns key presses into lane changes for the car it sits on. OnStart finds the world, reads the
 * steering keys and puts the car on lane 0. From then on OnFrame polls the keys and calls MoveLeft
 * or MoveRight, which step CurrentLaneId and let MovePlayer attach the car to that lane's object.
 * Without a world the lane count is 0 and the car stays where it is.
 */
#include "world/PlayerControls.h"

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/ComfortOptions.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "world/World.h"

namespace vornix {
namespace {

bool ScreensShown() {
    return engine::FindByName("PauseOverlay") != nullptr;
}

}  // namespace

int32_t PlayerControls::LaneCount() const {
    const World* world = _world.Get();
    return world ? static_cast<int32_t>(world->Lanes.size()) : 0;
}

void PlayerControls::RemapRefs(const engine::RefRemap& remap) {
    remap(_world);
}

void PlayerControls::OnStart() {
    _world = engine::Find<World>();
    // Index 0 steers left, index 1 right. Read once here, so a key chosen later counts from the
    // next start.
    _steerKeys = {ComfortOptions::SteerKey(false), ComfortOptions::SteerKey(true)};
    Enabled = true;
    PlacePlayerOnLane(0);
}

void PlayerControls::PlacePlayerOnLane(int32_t laneId) {
    World* world = _world.Get();
    if (!world || laneId < 0 || laneId >= LaneCount()) return;
    engine::Object* lane = world->Lanes[static_cast<size_t>(laneId)].Get();
    if (!lane) return;
    Owner().SetParent(lane, true);
    GetTransform().localPosition = {0, kDrivingHeight, 0};
}

void PlayerControls::MovePlayer() {
    World* world = _world.Get();
    if (!world || CurrentLaneId < 0 || CurrentLaneId >= LaneCount()) return;
    engine::Object* lane = world->Lanes[static_cast<size_t>(CurrentLaneId)].Get();
    if (!lane) return;
    Owner().SetParent(lane, true);
    GetTransform().localPosition.x = 0;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::LANE_SWISH);
}

void PlayerControls::MoveLeft() {
    if (CurrentLaneId > 0 && Enabled) {
        --CurrentLaneId;
        MovePlayer();
    }
}

void PlayerControls::MoveRight() {
    // With three lanes the last index is 2, so a move from 2 is refused.
    if (CurrentLaneId < LaneCount() - 1 && Enabled) {
        ++CurrentLaneId;
        MovePlayer();
    }
}

void PlayerControls::OnFrame() {
    using engine::Key;
    using engine::Input::GetKey;
    using engine::Input::GetKeyDown;
    const engine::RuntimePlatform platform = engine::Platform::Current();
    if (platform == engine::RuntimePlatform::DevelopmentEditor && !ScreensShown()) {
        if (GetKeyDown(Key::Left)) MoveLeft();
        if (GetKeyDown(Key::Right)) MoveRight();
        if (GetKeyDown(Key::G))
            if (World* world = _world.Get()) world->GodMode = !world->GodMode;
        if (GetKey(Key::Up)) {
            // The flag sets the scale once on press and once on release, so a held key does not
            // overwrite it every frame.
            if (!debugTimeScaled) {
                engine::Time::SetScale(kDebugTimeScale);
                debugTimeScaled = true;
            }
        } else if (debugTimeScaled) {
            engine::Time::SetScale(ModeTimeScale());
            debugTimeScaled = false;
        }
    }
    // The desktop build steers like the web player.
    if ((platform == engine::RuntimePlatform::WebPlayer ||
         platform == engine::RuntimePlatform::Desktop) &&
        !ScreensShown()) {
        // An arrow and its second key pressed in the same frame make one move. Left is handled
        // before right, so both at once from lane 1 go to 0 and back.
        if (GetKeyDown(Key::Left) || GetKeyDown(_steerKeys[0])) MoveLeft();
        if (GetKeyDown(Key::Right) || GetKeyDown(_steerKeys[1])) MoveRight();
    }
}

}  // namespace vornix
