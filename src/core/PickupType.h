#pragma once
// The kinds of pickup a level can send.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vornix {

enum class PickupType : int32_t { Bomb = 0, Teleport = 1, Nitro = 2, Timeshift = 3, Money = 4 };

inline constexpr int kPickupTypeCount = 5;

std::string_view PickupTypeName(PickupType type);
std::optional<PickupType> PickupTypeFromName(std::string_view name);

}  // namespace vornix
