#pragma once
// Counts the level's time down in scaled seconds and shows it as the car icon climbing the bar
// from its bottom end to its top end; the run's score counts the seconds survived. When the time
// is up it completes the level, once.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class World;

class ProgressTimer : public engine::Behaviour<ProgressTimer> {
public:
    // Sets the remaining time back to the whole level; the icon stays where it is.
    void ResetTimer() { _timeLeft = _maxTime; }

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(_playerIcon);
        remap(_world);
    }

    float MaxTime() const { return _maxTime; }
    float TimeLeft() const { return _timeLeft; }
    bool LevelIsCompleted() const { return _levelCompleted; }

private:
    float _maxTime = 0;
    float _timeLeft = 0;
    engine::Handle<engine::Object> _playerIcon;
    engine::Handle<World> _world;
    float _progressTotalLength = 0;
    bool _levelCompleted = false;
};

}  // namespace vornix
