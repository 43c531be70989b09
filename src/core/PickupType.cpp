/*
 * Translates between pickup types and their names through one table, which must keep the enum's
 * order.
 */
#include "core/PickupType.h"

#include <array>

namespace vornix {
namespace {
constexpr std::array<std::string_view, kPickupTypeCount> kNames = {"Bomb", "Teleport", "Nitro",
                                                                   "Timeshift", "Money"};
}  // namespace

std::string_view PickupTypeName(PickupType type) {
    // A negative value becomes a huge size_t, so the single upper check covers both ends.
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<PickupType> PickupTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PickupType>(i);
    return std::nullopt;
}

}  // namespace vornix
