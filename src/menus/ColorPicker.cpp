/*
 * Clicks and drags both end in OnPickingColor, which converts the pointer position to picture
 * pixels, has PixelAt read the colour, stores it, moves the marker and runs the bound actions. The
 * PUBLIC_SetColor methods read nothing themselves; they hand on the colour of the last pick.
 * OnCreate has to run first, since the conversion depends on the size it stores.
 */
#include "menus/ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace vornix {

// Keyed by component class, then by field name; registering a name again replaces its setter. The
// map is built on first use, so registration may happen during static initialisation.
std::map<std::type_index, std::map<std::string, ColorPicker::Setter>>& ColorPicker::ColorFields() {
    static std::map<std::type_index, std::map<std::string, Setter>> fields;
    return fields;
}

void ColorPicker::OnCreate() {
    Texture_Image = Owner().GetComponent<engine::UIImage>();
    if (TextureSource && Texture_Image) {
        // Taken once: a later change of TextureSource does not refresh this size by itself.
        TextureSize = {static_cast<float>(TextureSource->rect.w),
                       static_cast<float>(TextureSource->rect.h)};
        return;
    }
    engine::Log::Error("Color Picker: Missing script objects. Please check all required objects.");
    if (!Texture_Image)
        engine::Log::Error(
            "Color Picker - Additional: The script is not assigned to the UI Image object!");
    // UISystem delivers pointer events only to enabled components, so this stops all picking by
    // click or drag.
    SetEnabled(false);
}

// The marker is shown after the pick has moved it, and even when the pick was turned down.
void ColorPicker::OnDrag(const engine::PointerEvent&) {
    OnPickingColor();
    ShowMarker(true);
}

void ColorPicker::OnEndDrag(const engine::PointerEvent&) {
    ShowMarker(false);
}

void ColorPicker::ShowMarker(bool shown) {
    if (!ShowHidePointerOnDragDrop) return;
    if (engine::UIImage* marker = Pointer.Get()) marker->Owner().SetActive(shown);
}

engine::Color ColorPicker::PixelAt(float x, float y) const {
    if (!TextureSource || !TextureSource->image) return Result;
    const engine::Sprite& s = *TextureSource;
    // The far edge is a valid input: x = 256 in a picture 256 wide reads column 255.
    const int column = std::clamp(static_cast<int>(x), 0, s.rect.w - 1);
    const int row = std::clamp(static_cast<int>(y), 0, s.rect.h - 1);
    // Image rows run top to bottom; the picture's rows count from its bottom edge.
    const engine::Image& image = *s.image;  // read only: a writable row would count as a change
    // The sprite may be a part of a larger image. With rect.y 10 and height 4, row 0 reads image
    // row 13 and row 3 reads image row 10.
    const uint32_t texel = image.Row(s.rect.y + s.rect.h - 1 - row)[s.rect.x + column];
    // Channel 0 is the lowest byte of the texel, and channel 3, the alpha, the highest.
    const auto channel = [&](int i) { return static_cast<float>((texel >> (8 * i)) & 0xff) / 255; };
    const float a = channel(3);
    // Leaving here also keeps the divisions below from dividing by zero.
    if (a <= 0) return {0, 0, 0, 0};
    // Stored premultiplied: the colour itself is the channel over its alpha.
    return {std::min(1.0f, channel(0) / a), std::min(1.0f, channel(1) / a),
            std::min(1.0f, channel(2) / a), a};
}

void ColorPicker::OnPickingColor() {
    // A drag keeps reaching this component after the pointer has left the picture; this check ends
    // the picking there.
    if (!cursorEnter) return;
    engine::UIImage* marker = Pointer.Get();
    engine::UIImage* picture = Texture_Image.Get();
    // Without its marker the picker cannot pick.
    if (!marker || !picture) return;
    const engine::Vec2 p = engine::Input::PointerPosition();

    std::optional<engine::Color> picked;
    if (const auto* rect = picture->Owner().GetComponent<engine::UIRect>()) {
        const engine::Rect r = rect->CanvasRect();
        const engine::Vec2 size = rect->Size();
        // From the pivot, in the rectangle's own units.
        const float lx = (p.x - (r.x + rect->pivot.x * r.w)) * (r.w > 0 ? size.x / r.w : 0);
        const float ly = (p.y - (r.y + rect->pivot.y * r.h)) * (r.h > 0 ? size.y / r.h : 0);
        // A side 200 units long showing 400 pixels turns lx 50 into tx 100. A side of size 0 gives
        // 0 times infinity, a NaN, which the range test rejects.
        const float tx = lx * (TextureSize.x / size.x);
        const float ty = ly * (TextureSize.y / size.y);
        const auto inside = [](float v, float limit) { return v >= 0 && v <= limit; };  // NaN fails
        if (inside(tx, TextureSize.x) && inside(ty, TextureSize.y)) picked = PixelAt(tx, ty);
    }
    // A fully transparent texel (a round wheel's corners) is not part of the picture: the tap
    // picks nothing, and neither the colour nor the marker moves.
    if (picked && picked->a <= 0) return;
    if (picked) Result = *picked;

    // The marker goes where the pointer is, hidden or not.
    if (auto* rect = marker->Owner().GetComponent<engine::UIRect>()) {
        const engine::Vec2 at = rect->CanvasRect().Centre();
        const engine::Vec2 scale = rect->Mapping().scale;
        // The offset is in canvas units but anchoredPosition is in the marker's own, hence the
        // division: 30 canvas units at scale 2 move it by 15.
        if (scale.x != 0 && scale.y != 0)
            rect->anchoredPosition = {rect->anchoredPosition.x + (p.x - at.x) / scale.x,
                                      rect->anchoredPosition.y + (p.y - at.y) / scale.y};
    }
    // Done before the actions run, so that they see the opaque colour.
    if (!IncludeAlphaChannel) Result.a = 1;
    for (const auto& action : Event) action();
}

void ColorPicker::PUBLIC_ShowHide() {
    // Tests the whole hierarchy: an object hidden only by an inactive parent is set active, not
    // inactive.
    Owner().SetActive(!Owner().ActiveInHierarchy());
}

void ColorPicker::PUBLIC_ShowHide(bool Active) {
    Owner().SetActive(Active);
}

void ColorPicker::PUBLIC_SetColor(engine::UIImage& image) const {
    image.color = Result;
}

void ColorPicker::PUBLIC_SetColor(engine::Label& label) const {
    label.color = Result;
}

void ColorPicker::PUBLIC_SetColor(engine::SpriteRenderer& renderer) const {
    renderer.color = Result;
}

void ColorPicker::PUBLIC_SetColor_FindObjectsByTag(const std::string& Tag) const {
    for (engine::Object* o : engine::FindAllByTag(Tag))
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>()) renderer->color = Result;
}

void ColorPicker::PUBLIC_SetColor_Mono(engine::Component& component) const {
    // Uses the name last stored in targetVar, which the overload taking only a string sets.
    PUBLIC_SetColor_Mono(component, targetVar);
}

void ColorPicker::PUBLIC_SetColor_Mono(engine::Component& component,
                                       const std::string& Variable) const {
    // typeid gives the component's actual class and the match is exact, so a class derived from a
    // registered one is not found. An unknown class or field name changes nothing.
    const auto type = ColorFields().find(std::type_index(typeid(component)));
    if (type == ColorFields().end()) return;
    const auto field = type->second.find(Variable);
    if (field != type->second.end()) field->second(component, Result);
}

}  // namespace vornix
