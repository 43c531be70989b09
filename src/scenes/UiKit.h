#pragma once
// Building blocks of the game's screens on the reference canvas (1080 x 1920, origin bottom
// left): canvases, panels, labels and buttons in the art's look.
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {
class Engine;
class Object;
class Button;
}  // namespace engine

namespace vornix::ui {

// The look of the game's screens.
namespace palette {
constexpr engine::Color kText{1, 1, 1, 1};
constexpr engine::Color kTextDark{0.16f, 0.18f, 0.26f, 1};
constexpr engine::Color kGold{1.0f, 0.84f, 0.25f, 1};
constexpr engine::Color kDim{0.02f, 0.03f, 0.08f, 0.72f};
constexpr engine::Color kPanel{0.13f, 0.16f, 0.27f, 0.96f};
constexpr engine::Color kError{1.0f, 0.55f, 0.5f, 1};
}  // namespace palette

enum class ButtonColor { Green, Blue, Orange, Red, Purple, Yellow };

// A screen-space root drawn over the world; higher sort orders draw (and take clicks) on top.
engine::Object* MakeCanvas(engine::Engine& engine, std::string name, int sortOrder,
                           engine::Object* parent = nullptr);
// A UI object with a rectangle only (a container for others).
engine::Object* MakeGroup(engine::Object& parent, std::string name);
// A rectangle filling its parent with a plain colour or a sprite.
engine::Object* MakeFill(engine::Object& parent, std::string name, engine::Color color,
                         std::string_view sprite = {});
// A picture of a fixed size anchored at `anchor` of the parent.
engine::Object* MakeImage(engine::Object& parent, std::string name, std::string_view sprite,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color = engine::Color::White());
// The art's rounded panel, nine-sliced to any size.
engine::Object* MakePanel(engine::Object& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size,
                          std::string_view sprite = "ui_panel");
engine::Object* MakeLabel(engine::Object& parent, std::string name, std::string text,
                          float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color = palette::kText,
                          engine::FontFace face = engine::FontFace::Title);
// A big rounded button with a caption (its child "Label"); add the click action to the result.
engine::Button* MakeButton(engine::Object& parent, std::string name, std::string caption,
                           ButtonColor color, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, float fontSize = 64,
                           engine::ButtonRole role = engine::ButtonRole::Plain);
// A round icon button from the art's icon set ("icon_pause", ...).
engine::Button* MakeIconButton(engine::Object& parent, std::string name, std::string_view icon,
                               engine::Vec2 anchor, engine::Vec2 position, float size,
                               engine::ButtonRole role = engine::ButtonRole::Plain);

// Anchors.
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};
constexpr engine::Vec2 kTopLeft{0, 1};
constexpr engine::Vec2 kTopRight{1, 1};
constexpr engine::Vec2 kBottomLeft{0, 0};
constexpr engine::Vec2 kBottomRight{1, 0};
constexpr engine::Vec2 kRight{1, 0.5f};

}  // namespace vornix::ui
