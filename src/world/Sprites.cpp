#include "world/Sprites.h"

#include "engine/Assets.h"

namespace vornix {

std::shared_ptr<const engine::Sprite> GetSprite(std::string_view name) {
    // A missing name draws the plain shape rather than the library's checker placeholder.
    if (name.empty() || !engine::Assets::HasSprite(name)) return nullptr;
    return engine::Assets::GetSprite(name);
}

}  // namespace vornix
