#pragma once
// The game's sprites and fonts by name, loaded from the assets folder on first use and shared by
// everything that draws. A missing sprite is a visible placeholder (and one warning), never a
// crash.
#include <memory>
#include <string_view>

#include "engine/ui/Label.h"

namespace engine {

struct Sprite;
class Font;

namespace Assets {
std::shared_ptr<const Sprite> GetSprite(std::string_view name);
// The named sprite, or null when the manifest has no such name (the caller then draws a plain
// shape instead of the placeholder).
std::shared_ptr<const Sprite> FindSprite(std::string_view name);
bool HasSprite(std::string_view name);
// Null (with a warning once) when no font file can be found.
std::shared_ptr<Font> GetFont(FontFace face);
// Drops everything loaded, for tests that point the assets folder elsewhere.
void Reset();
}  // namespace Assets

}  // namespace engine
