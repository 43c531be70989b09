#pragma once
// The player car: dressed from the profile at level start (model, paint, decal), the shield
// bubble, night darkening, the engine sound switch, and every contact of the car dispatched by
// the other object's tag.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class BoxCollider;
}  // namespace engine

namespace vornix {

class Player : public engine::Behaviour<Player> {
public:
    static constexpr float kNightGrey = 0.179f;

    // While a nitro runs: enemy cars touched are blown up, rigid obstacles are harmless.
    bool NitroActive = false;
    // While up, the next fatal hit only breaks the bubble.
    bool BubbleActive = false;
    engine::Handle<engine::Object> DarknessOverlay;
    engine::Handle<engine::Object> BubbleOverlay;

    void SetPlayerEngineSound();
    void LoadPlayerCar();
    void LoadBubble();
    void LoadDarknessOverlay();
    // Breaks the bubble; the run goes on.
    void DisableBubble();

    // The engine's pitch at a road speed (world units a second): higher as the road runs faster.
    static float EnginePitch(float roadSpeed);

    void OnStart() override;
    void OnFrame() override;
    void OnTrigger(engine::BoxCollider& other) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    bool GodMode() const;
    void Hit();
};

}  // namespace vornix
