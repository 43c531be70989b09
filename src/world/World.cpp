#include "world/World.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/GameModes.h"
#include "core/SettingsSystem.h"
#include "engine/AudioPlayer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/ui/Label.h"
#include "world/PauseMenu.h"
#include "world/SceneRestartParams.h"

namespace vornix {

// Looks the mode up on each call, so a changed setting counts from the next time the scale is set.
float ModeTimeScale() {
    return GameModes::Get(SettingsSystem::Instance().GameMode).TimeMultiplier;
}

float CameraSize() {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->orthographicSize : 10.0f;
}

namespace {

// The player car's engine sound.
void StartEngineSound() {
    if (engine::Object* player = engine::FindByName("Player"))
        if (auto* engineSound = player->GetComponent<engine::AudioPlayer>()) engineSound->Play();
}

}  // namespace

void World::OnCreate() {
    engine::Time::SetScale(0);
}

void World::InitializeLanes() {
    // Emptied first, so a repeated call rebuilds the list instead of adding to it; without a
    // "Lanes" object it stays empty and the car has no lane to move to.
    Lanes.clear();
    engine::Object* lanes = engine::FindByName("Lanes");
    if (!lanes) {
        engine::Log::Error("Level " + std::to_string(LevelNumber) + ": no active object \"Lanes\"");
        return;
    }
    // Child order gives the lane index, and skipped children take none: with the second of four
    // switched off, the fourth becomes lane 2.
    for (const auto& child : lanes->Children())
        // Lanes destroyed this frame are still children until the frame ends.
        if (child->ActiveSelf() && !child->IsDestroyed()) Lanes.emplace_back(child.get());
}

void World::OnStart() {
    InitializeLanes();
    const GameModeId mode = SettingsSystem::Instance().GameMode;
    engine::Trace::Write("level", {{"level", LevelNumber},
                                   {"mode", GameModes::Get(mode).Name},
                                   {"lanes", Lanes.size()},
                                   {"replay", SceneRestartParams::GameOverRestart ||
                                                  SceneRestartParams::SceneRestart}});
    AudioManager* audio = AudioManager::Instance();
    if (SceneRestartParams::GameOverRestart) {
        // Replayed after a crash: the music under the game-over screen goes on.
        engine::Time::SetScale(ModeTimeScale());
        SceneRestartParams::ResetParams();
        // A replay has no start button to start the engine.
        StartEngineSound();
    } else if (SceneRestartParams::SceneRestart) {
        engine::Time::SetScale(ModeTimeScale());
        SceneRestartParams::SceneRestart = false;
        if (audio) audio->PlayMusic(Music, MusicStartPosition);
        StartEngineSound();
    } else {
        PauseMenu* menu = engine::Find<PauseMenu>();
        engine::Object* splash = menu ? menu->SplashScreen.Get() : nullptr;
        if (splash) {
            if (engine::Object* name = splash->FindChild("LevelName"))
                if (auto* label = name->GetComponent<engine::Label>())
                    label->text = "LEVEL " + std::to_string(LevelNumber);
            splash->SetActive(true);
        } else {
            engine::Log::Error("Level " + std::to_string(LevelNumber) + ": no splash screen");
        }
        // Whatever the menu played goes on under the splash, so that the way into a level is
        // never silent; the start button changes to the level's track.
    }
    if (audio) audio->SetMusicPitch(1);
}

// Does for a first visit what the SceneRestart branch of OnStart does for a restart, once the
// splash screen is removed.
void World::StartButton() {
    if (PauseMenu* menu = engine::Find<PauseMenu>())
        if (engine::Object* splash = menu->SplashScreen.Get()) engine::Destroy(splash);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(Music, MusicStartPosition);
    StartEngineSound();
    engine::Time::SetScale(ModeTimeScale());
}

void World::RemapRefs(const engine::RefRemap& remap) {
    for (auto& lane : Lanes) remap(lane);
}

}  // namespace vornix
