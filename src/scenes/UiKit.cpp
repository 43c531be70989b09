/*
 * Assembles screen pieces in one pattern: create an object, give it a rectangle that either fills
 * the parent or is placed by anchor, position and size, then add what it shows. Pictures go
 * through one helper that looks the sprite up by name, so a piece whose art is not found still
 * gets its image, and panels and buttons then swap the white tint for a flat colour. No state is
 * kept between calls: callers nest pieces by passing a returned object as the next parent, and
 * adjust components afterwards.
 */
#include "scenes/UiKit.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace vornix::ui {
namespace {

// The child joins the engine its parent belongs to, so builders that take a parent need no engine
// argument.
engine::Object* Create(engine::Object& parent, std::string name) {
    return parent.GetEngine()->CreateObject(std::move(name), &parent);
}

const char* ButtonSprite(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green:
            return "ui_button_green";
        case ButtonColor::Blue:
            return "ui_button_blue";
        case ButtonColor::Orange:
            return "ui_button_orange";
        case ButtonColor::Red:
            return "ui_button_red";
        case ButtonColor::Purple:
            return "ui_button_purple";
        case ButtonColor::Yellow:
            return "ui_button_yellow";
    }
    // Reached only by a value without a case above. The switch has no default, so a colour added
    // to the enum but not here would come out blue.
    return "ui_button_blue";
}

// A plain colour for a button whose art is missing.
engine::Color ButtonFallback(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green:
            return {0.25f, 0.72f, 0.33f, 1};
        case ButtonColor::Blue:
            return {0.22f, 0.52f, 0.92f, 1};
        case ButtonColor::Orange:
            return {0.96f, 0.55f, 0.17f, 1};
        case ButtonColor::Red:
            return {0.86f, 0.26f, 0.24f, 1};
        case ButtonColor::Purple:
            return {0.55f, 0.34f, 0.85f, 1};
        case ButtonColor::Yellow:
            return {0.96f, 0.78f, 0.2f, 1};
    }
    return engine::Color::White();
}

// The image's sprite is null when the lookup finds nothing. MakePanel and both button makers test
// for that to choose a flat colour, while MakeFill and MakeImage keep the colour they were given.
engine::UIImage* AddImage(engine::Object& o, std::string_view sprite, engine::Color color) {
    auto* image = o.AddComponent<engine::UIImage>();
    image->sprite = engine::Assets::FindSprite(sprite);
    image->color = color;
    // Slicing keeps the corners unstretched at any size, so it is chosen only for a sprite that is
    // cut for it; other images keep their default type.
    if (image->sprite && image->sprite->Sliced()) image->type = engine::ImageType::Sliced;
    return image;
}

}  // namespace

// Takes the engine itself because a canvas may have no parent to ask for one.
engine::Object* MakeCanvas(engine::Engine& engine, std::string name, int sortOrder,
                           engine::Object* parent) {
    engine::Object* o = engine.CreateObject(std::move(name), parent);
    o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    o->AddComponent<engine::UIRect>()->Fill();
    return o;
}

engine::Object* MakeGroup(engine::Object& parent, std::string name) {
    engine::Object* o = Create(parent, std::move(name));
    o->AddComponent<engine::UIRect>()->Fill();
    return o;
}

engine::Object* MakeFill(engine::Object& parent, std::string name, engine::Color color,
                         std::string_view sprite) {
    engine::Object* o = MakeGroup(parent, std::move(name));
    AddImage(*o, sprite, color);
    return o;
}

engine::Object* MakeImage(engine::Object& parent, std::string name, std::string_view sprite,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color) {
    engine::Object* o = Create(parent, std::move(name));
    o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    // A picture stays out of hit tests, so one laid over a button does not swallow its clicks.
    // Fills and panels keep the component's default.
    AddImage(*o, sprite, color)->raycastTarget = false;
    return o;
}

engine::Object* MakePanel(engine::Object& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, std::string_view sprite) {
    engine::Object* o = Create(parent, std::move(name));
    o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    engine::UIImage* image = AddImage(*o, sprite, engine::Color::White());
    // The white tint shows the art in its own colours; with no art it would leave a plain white
    // block.
    if (!image->sprite) image->color = palette::kPanel;
    return o;
}

engine::Object* MakeLabel(engine::Object& parent, std::string name, std::string text,
                          float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color, engine::FontFace face) {
    engine::Object* o = Create(parent, std::move(name));
    o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    auto* label = o->AddComponent<engine::Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->font = face;
    // Callers that want flat text switch this off on the returned object's Label, as the content
    // error list does.
    label->shadow = true;
    return o;
}

engine::Button* MakeButton(engine::Object& parent, std::string name, std::string caption,
                           ButtonColor color, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, float fontSize, engine::ButtonRole role) {
    engine::Object* o = Create(parent, std::move(name));
    o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    engine::UIImage* image = AddImage(*o, ButtonSprite(color), engine::Color::White());
    if (!image->sprite) image->color = ButtonFallback(color);
    auto* button = o->AddComponent<engine::Button>();
    // The pressed look is found by name: Green gives "ui_button_green_pressed". The std::string is
    // needed because two C strings cannot be joined with +.
    button->pressedSprite =
        engine::Assets::FindSprite(std::string(ButtonSprite(color)) + "_pressed");
    button->disabledSprite = engine::Assets::FindSprite("ui_button_disabled");
    // The caption sits a little above the centre: the art's bottom edge is its shadow.
    engine::Object* text = MakeLabel(*o, "Label", std::move(caption), fontSize, kCentre, {0, 6},
                                     {size.x - 48, size.y - 24});
    // The caption must fit on one line inside its margins: a 520 x 170 button leaves it 472 x 146.
    text->GetComponent<engine::Label>()->wrap = false;
    button->role = role;
    return button;
}

engine::Button* MakeIconButton(engine::Object& parent, std::string name, std::string_view icon,
                               engine::Vec2 anchor, engine::Vec2 position, float size,
                               engine::ButtonRole role) {
    engine::Object* o = Create(parent, std::move(name));
    // `size` is the width; the height follows the 176 x 184 proportion, so a width of 88 gives a
    // height of 92.
    o->AddComponent<engine::UIRect>()->Place(anchor, position, {size, size * 184.0f / 176.0f});
    engine::UIImage* image = AddImage(*o, icon, engine::Color::White());
    image->preserveAspect = true;
    if (!image->sprite) image->color = ButtonFallback(ButtonColor::Blue);
    auto* button = o->AddComponent<engine::Button>();
    button->role = role;
    return button;
}

}  // namespace vornix::ui
