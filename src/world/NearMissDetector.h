#pragma once
// Near misses: a car that passes the player's car in the next lane, close at its side, shortly
// after the player swerved out of its way. Cars report their moves; each near miss is counted
// (for whatever keeps score), written to the trace as "nearMiss", heard as a whoosh and shown as
// a short "NEAR MISS" flash. Sits on the player car, whose collider it measures against.
#include <cstdint>
#include <string_view>

#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class NearMissDetector : public engine::Behaviour<NearMissDetector> {
public:
    // The widest gap between the two cars' sides that still counts, in world units.
    static constexpr float kGap = 1.0f;
    // How soon after a swerve the pass must come, in seconds of scaled time.
    static constexpr float kSwerveWindow = 0.8f;
    static constexpr float kFlashTime = 0.7f;

    // The "NEAR MISS" label, shown for kFlashTime after each near miss.
    engine::Handle<engine::Object> Flash;

    // Whether a car whose box moved from `before` to `now` passed `player` side by side, without
    // touching, with a gap of at most kGap.
    static bool PassedClose(const engine::Box& player, const engine::Box& before,
                            const engine::Box& now);

    // A car reports the box it had before this frame's move and the one it has now.
    void Observe(const engine::Box& before, const engine::Box& now, std::string_view name);
    int32_t Count() const { return count_; }

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    engine::Handle<engine::BoxCollider> box_;
    int32_t count_ = 0;
    float lastX_ = 0;
    float sinceSwerve_ = kSwerveWindow;
    float flashLeft_ = 0;
};

}  // namespace vornix
