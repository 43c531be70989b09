#pragma once
// Time-shift: the whole game and its music run at half speed for Value seconds of real time
// (half as many of scaled time), under the "TimeshiftOverlay" of "GUI" / "Effects". Its end sets
// the game mode's speed and the normal pitch back, whatever other effect still runs.
#include "engine/Handle.h"
#include "traffic/LastingPickup.h"

namespace engine {
class AudioPlayer;
class Object;
}  // namespace engine

namespace vornix {

class TimeshiftPickup : public Lasting<TimeshiftPickup> {
public:
    static constexpr float kTimeScale = 0.5f;

    void Trigger() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    float Duration() const override { return _timeshiftDuration; }
    const char* EffectName() const override { return "TIME SHIFT"; }
    void End() override;

private:
    float _timeshiftDuration = 3;
    engine::Handle<engine::Object> _overlay;
    engine::Handle<engine::AudioPlayer> _slowedTrack;
};

}  // namespace vornix
