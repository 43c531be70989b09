#pragma once
// The game's sprites by the names of the art manifest (assets/sprites/sprites.json), resolved
// through the renderer's sprite library.
#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace vornix {

// The named sprite, or null when the manifest has no such name (the caller then draws a plain
// shape). Images are loaded once and shared by every scene.
std::shared_ptr<const engine::Sprite> GetSprite(std::string_view name);

}  // namespace vornix
