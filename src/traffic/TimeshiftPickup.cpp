#include "traffic/TimeshiftPickup.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "traffic/PickupEffects.h"
#include "world/World.h"

namespace vornix {
namespace {

void SetMusicPitch(float pitch) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicPitch(pitch);
}

}  // namespace

void TimeshiftPickup::Trigger() {
    _timeshiftDuration = Value * kTimeScale;
    if (engine::Object* gui = engine::FindByName("GUI"))
        _overlay = gui->FindPath("Effects/TimeshiftOverlay");
    engine::Time::SetScale(kTimeScale);
    SetMusicPitch(kTimeScale);
    Begin();
    if (engine::Object* overlay = _overlay.Get()) overlay->SetActive(true);
    TraceEffect("timeshift", "begin", Value);
}

void TimeshiftPickup::End() {
    engine::Time::SetScale(ModeTimeScale());
    SetMusicPitch(1);
    if (engine::Object* overlay = _overlay.Get()) overlay->SetActive(false);
    TraceEffect("timeshift", "end", Value);
}

void TimeshiftPickup::RemapRefs(const engine::RefRemap& remap) {
    PickupBase::RemapRefs(remap);
    remap(_overlay);
}

}  // namespace vornix
