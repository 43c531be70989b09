/*
 * Turns the touched item's Value into whole money, credits it to the level's total and score,
 * shows it at the item's position and traces it. World and floater are optional: without a World
 * nothing is credited and the trace reports 0 collected.
 */
#include "traffic/MoneyPickup.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ClipNames.h"
#include "core/Money.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Trace.h"
#include "traffic/PickupEffects.h"
#include "world/MoneyFloater.h"
#include "world/World.h"

namespace vornix {
namespace {

// Toward zero, and held inside the 32-bit range (a value beyond it would be undefined).
int32_t Truncated(float value) {
    // NaN must go here: it would fail both range comparisons below and reach the cast.
    if (!std::isfinite(value)) return 0;
    // Double holds both int32 limits exactly, which float cannot. So 12.9 gives 12, -12.9 gives
    // -12 and 3e9 gives 2147483647.
    const double t = std::trunc(static_cast<double>(value));
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t < lo ? lo : (t > hi ? hi : t));
}

}  // namespace

void MoneyPickup::Trigger() {
    const int32_t amount = Truncated(Value);
    int32_t total = 0;
    if (World* world = engine::Find<World>()) {
        world->MoneyCollected = AddMoney(world->MoneyCollected, amount);
        total = world->MoneyCollected;
        world->Score.AddCoins(amount);
    }
    if (MoneyFloater* floater = engine::Find<MoneyFloater>()) {
        const engine::Vec3 at = GetTransform().Position();
        floater->Show(amount, {at.x, at.y});
    }
    engine::Destroy(&Owner());
    PlayPickupSound(ClipNames::CASH_SOUND);
    engine::Trace::Write("money", {{"amount", amount}, {"collected", total}});
}

}  // namespace vornix
