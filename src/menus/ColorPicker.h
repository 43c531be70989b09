#pragma once
// Turns a UI image showing a picture (a colour wheel) into a colour picker. While the pointer is
// over the picture, a click or a drag reads the pixel under it into `Result`, moves the `Pointer`
// marker there and fires `Event`. The operations below copy `Result` to what the scene binds.
//
// The picture is read from `TextureSource` measured from the image rectangle's pivot, so with the
// pivot at the lower-left corner the whole picture maps onto the rectangle. A pick outside the
// picture keeps the last colour but still fires the event; a pick on a fully transparent texel
// does nothing at all.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Label;
class SpriteRenderer;
class UIImage;
struct Sprite;
}  // namespace engine

namespace vornix {

class ColorPicker : public engine::Behaviour<ColorPicker> {
public:
    std::shared_ptr<const engine::Sprite> TextureSource;
    engine::Handle<engine::UIImage> Pointer;
    engine::Color Result{0, 0, 0, 0};
    bool IncludeAlphaChannel = true;
    // The change event: actions bound in the scene, run in order after every pick.
    std::vector<std::function<void()>> Event;
    bool ShowHidePointerOnDragDrop = true;
    engine::Handle<engine::UIImage> Texture_Image;
    engine::Vec2 TextureSize;
    bool cursorEnter = false;
    std::string targetVar;

    // Named public colour fields that PUBLIC_SetColor_Mono can set, by component class.
    template <class T>
    static void RegisterColorField(const std::string& name, engine::Color T::*field) {
        ColorFields()[std::type_index(typeid(T))][name] = [field](engine::Component& c,
                                                                  engine::Color value) {
            static_cast<T&>(c).*field = value;
        };
    }

    void PUBLIC_ShowHide();
    void PUBLIC_ShowHide(bool Active);
    engine::Color PUBLIC_GetColor() const { return Result; }
    void PUBLIC_SetColor(engine::UIImage& image) const;
    void PUBLIC_SetColor(engine::Label& label) const;
    void PUBLIC_SetColor(engine::SpriteRenderer& renderer) const;
    void PUBLIC_SetColor_FindObjectsByTag(const std::string& Tag) const;
    void PUBLIC_SetColor_Mono(const std::string& VariableName) { targetVar = VariableName; }
    void PUBLIC_SetColor_Mono(engine::Component& component) const;
    void PUBLIC_SetColor_Mono(engine::Component& component, const std::string& Variable) const;

    // The colour of the picture's pixel at column x, row y counted from the bottom; the far
    // edges read the last column or row.
    engine::Color PixelAt(float x, float y) const;

    void OnCreate() override;
    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerEnter(const engine::PointerEvent&) override { cursorEnter = true; }
    void OnPointerExit(const engine::PointerEvent&) override { cursorEnter = false; }
    void OnPointerClick(const engine::PointerEvent&) override { OnPickingColor(); }
    void OnDrag(const engine::PointerEvent&) override;
    void OnEndDrag(const engine::PointerEvent&) override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(Pointer);
        remap(Texture_Image);
    }

private:
    using Setter = std::function<void(engine::Component&, engine::Color)>;
    static std::map<std::type_index, std::map<std::string, Setter>>& ColorFields();

    void OnPickingColor();
    void ShowMarker(bool shown);
};

}  // namespace vornix
