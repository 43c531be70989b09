// The colour picker: a small known picture for the edges of the reading, then the garage's two
// wheels feeding the paint and the decal colour.
#include "menus/ColorPicker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "core/SaveSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "scenes/UiKit.h"

namespace vornix::testing {
namespace {

// A component with a colour field a picker may set by name.
class Tinted : public engine::Behaviour<Tinted> {
public:
    engine::Color Tint;
    int32_t Count = 0;
};

// 4 x 2 texels, straight alpha, rows from the top: the bottom row is row 0 of the picture.
constexpr uint8_t kTexels[] = {
    // top row (picture row 1)
    10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 40, 0, 0, 255,
    // bottom row (picture row 0); the last texel is 30 % opaque
    0, 10, 0, 255, 0, 20, 0, 255, 0, 30, 0, 255, 0, 40, 0, 77};

class ColorPickerTest : public MenuHarness {
protected:
    // The picture lies at canvas (100, 100) to (500, 300), pivot at its lower-left corner: each
    // texel is 100 x 100 canvas units.
    ColorPicker& MakePicker(bool withTexture = true) {
        engine::Object* canvas = ui::MakeCanvas(Engine(), "PickerCanvas", 50);
        // Clicks beside the picture land here, not on the menu below, whose buttons start levels.
        ui::MakeFill(*canvas, "PickerBackdrop", {0, 0, 0, 0})
            ->GetComponent<engine::UIImage>()
            ->raycastTarget = true;
        engine::Object* o =
            ui::MakeImage(*canvas, "TestPicker", "", ui::kBottomLeft, {0, 0}, {400, 200});
        o->GetComponent<engine::UIRect>()->Place(ui::kBottomLeft, {100, 100}, {400, 200}, {0, 0});
        o->GetComponent<engine::UIImage>()->raycastTarget = true;
        o->SetActive(false);  // the creation step runs when it is shown, with the fields set
        auto* picker = o->AddComponent<ColorPicker>();
        if (withTexture) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->image = engine::Image::FromRgba8(4, 2, kTexels);
            sprite->rect = {0, 0, 4, 2};
            picker->TextureSource = sprite;
        }
        picker->Pointer = ui::MakeImage(*o, "Marker", "", ui::kCentre, {0, 0}, {20, 20})
                              ->GetComponent<engine::UIImage>();
        picker->Event.push_back([this] { ++events; });
        o->SetActive(true);
        Frames(1);
        return *picker;
    }
    void PickAt(float x, float y) {
        Input("pointer " + std::to_string(x) + " " + std::to_string(y));
        Input("down");
        Input("up");
    }
    static engine::Color Texel(int column, int row) {
        const uint8_t* t = kTexels + ((1 - row) * 4 + column) * 4;
        return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
    }
    static void ExpectColor(engine::Color got, engine::Color want) {
        EXPECT_NEAR(got.r, want.r, 0.01f);
        EXPECT_NEAR(got.g, want.g, 0.01f);
        EXPECT_NEAR(got.b, want.b, 0.01f);
        EXPECT_NEAR(got.a, want.a, 0.01f);
    }

    int events = 0;
};

TEST_F(ColorPickerTest, ReadsTheTexelUnderThePointerFromTheEdgesIn) {
    OpenMenu();
    ColorPicker& picker = MakePicker();
    EXPECT_EQ(picker.TextureSize, (engine::Vec2{4, 2}));
    struct Case {
        float x, y;
        int column, row;  // -1: nothing read, the colour stays
    };
    engine::Color last = picker.Result;
    int fired = 0;
    const auto run = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
            PickAt(c.x, c.y);
            if (c.column >= 0) last = Texel(c.column, c.row);
            ExpectColor(picker.Result, last);
            EXPECT_EQ(events, ++fired);  // a pick that reads nothing still announces the colour
        }
    };
    run({
        {100, 100, 0, 0},  // the left and bottom edges read column and row 0
        {350, 250, 2, 1},
        {500, 300, 3, 1},  // the far edges pass and read the last column and row
    });
    // The marker follows the pointer.
    EXPECT_EQ(picker.Pointer->Owner().GetComponent<engine::UIRect>()->CanvasRect().Centre(),
              (engine::Vec2{500, 300}));

    // The same rectangle with its pivot in the centre: only its upper-right quarter maps, onto the
    // picture's lower-left quarter.
    picker.Owner().GetComponent<engine::UIRect>()->Place(ui::kBottomLeft, {300, 200}, {400, 200});
    run({
        {200, 150, -1, 0},
        {299, 250, -1, 0},
        {350, 220, 0, 0},
        {460, 290, 1, 0},
    });
}

TEST_F(ColorPickerTest, AlphaIsKeptOrForcedOpaque) {
    OpenMenu();
    ColorPicker& picker = MakePicker();
    PickAt(450, 150);
    ExpectColor(picker.Result, Texel(3, 0));
    EXPECT_NEAR(picker.Result.a, 0.3f, 0.01f);
    picker.IncludeAlphaChannel = false;
    PickAt(450, 150);
    EXPECT_EQ(picker.Result.a, 1.0f);
}

TEST_F(ColorPickerTest, NothingIsPickedOnceThePointerHasLeft) {
    OpenMenu();
    ColorPicker& picker = MakePicker();
    PickAt(150, 150);
    ASSERT_EQ(events, 1);
    Input("pointer 800 800");  // leaves the picture
    EXPECT_FALSE(picker.cursorEnter);
    Input("down");
    Input("up");
    ASSERT_EQ(Engine().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(events, 1);
    ExpectColor(picker.Result, Texel(0, 0));
}

TEST_F(ColorPickerTest, MissingTextureIsReportedAndThePickerStaysOff) {
    OpenMenu();
    engine::Log::ClearCapture();
    ColorPicker& picker = MakePicker(false);
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "Color Picker: Missing script objects. Please check all required objects."));
    EXPECT_FALSE(picker.IsEnabled());
    PickAt(150, 150);
    EXPECT_EQ(events, 0);
}

TEST_F(ColorPickerTest, CopiesTheColourToImagesAndToNamedColourFields) {
    OpenMenu();
    ColorPicker& picker = MakePicker();
    PickAt(150, 150);
    engine::Object* holder = Named("PickerCanvas");
    auto* image = holder->AddComponent<engine::UIImage>();
    picker.PUBLIC_SetColor(*image);
    EXPECT_EQ(image->color, picker.Result);

    ColorPicker::RegisterColorField<Tinted>("Tint", &Tinted::Tint);
    auto* target = holder->AddComponent<Tinted>();
    picker.PUBLIC_SetColor_Mono("Count");  // not a colour field: nothing changes
    picker.PUBLIC_SetColor_Mono(*target);
    picker.PUBLIC_SetColor_Mono(*target, "Missing");
    EXPECT_EQ(target->Tint, engine::Color{});
    EXPECT_EQ(target->Count, 0);
    picker.PUBLIC_SetColor_Mono("Tint");
    picker.PUBLIC_SetColor_Mono(*target);
    EXPECT_EQ(target->Tint, picker.Result);

    picker.PUBLIC_ShowHide();
    EXPECT_FALSE(picker.Owner().ActiveSelf());
    picker.PUBLIC_ShowHide();
    EXPECT_TRUE(picker.Owner().ActiveSelf());
}

TEST_F(ColorPickerTest, GarageWheelsFeedThePaintAndTheDecalColour) {
    OpenMenu([](ProfileData& p) {
        p.Money = 100000;
        p.PurchasedDecals = {1};
    });
    Click("CarTuningButton");
    Settle();
    Click("ChangeColorsButton");
    engine::Object* wheel = Named("ColorsMenu/ColorPicker");
    ASSERT_NE(wheel, nullptr);
    // A point on the rim's inside, right of the centre: a strong colour.
    const engine::Rect r = wheel->GetComponent<engine::UIRect>()->CanvasRect();
    PickAt(r.x + r.w * 0.85f, r.y + r.h * 0.5f);
    const engine::Color paint = wheel->GetComponent<ColorPicker>()->Result;
    EXPECT_EQ(paint.a, 1.0f);
    EXPECT_NE(paint, engine::Color::White());
    EXPECT_EQ(Named("PlayerColor")->GetComponent<engine::UIImage>()->color, paint);
    // The wheel's transparent corners are no colour: a tap there changes nothing.
    const auto marker = [&] {
        return wheel->FindChild("Marker")->GetComponent<engine::UIRect>()->anchoredPosition;
    };
    const engine::Vec2 markedAt = marker();
    PickAt(r.x + r.w * 0.03f, r.y + r.h * 0.03f);
    EXPECT_EQ(wheel->GetComponent<ColorPicker>()->Result, paint);
    EXPECT_EQ(Named("PlayerColor")->GetComponent<engine::UIImage>()->color, paint);
    EXPECT_EQ(marker(), markedAt);
    Click("ApplyColorButton");
    EXPECT_EQ(SaveSystem::LoadProfile()->Car.Color, SaveSystem::ToRgbArray(paint));

    Click("SelectDecalsButton");
    Frames(2);
    Click("Decal1Item");
    engine::Object* decalWheel = Named("DecalPreviewWindow/ColorPicker");
    ASSERT_NE(decalWheel, nullptr);
    const engine::Rect d = decalWheel->GetComponent<engine::UIRect>()->CanvasRect();
    PickAt(d.x + d.w * 0.5f, d.y + d.h * 0.15f);
    const engine::Color decal = decalWheel->GetComponent<ColorPicker>()->Result;
    EXPECT_NE(decal, paint);
    Click("DecalPreviewWindow/ApplyButton");
    EXPECT_EQ(SaveSystem::LoadProfile()->Car.DecalModel, 1);
    EXPECT_EQ(SaveSystem::LoadProfile()->Car.DecalColor, SaveSystem::ToRgbArray(decal));
    EXPECT_EQ(Named("PlayerDecal")->GetComponent<engine::UIImage>()->color, decal);
}

}  // namespace
}  // namespace vornix::testing
