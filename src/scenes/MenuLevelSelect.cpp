// The level select panel: six rows of five level buttons, the back slide and the store link.
#include <string>

#include "core/BestRuns.h"
#include "core/SceneNames.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/LevelButton.h"
#include "menus/LevelSelectMenu.h"
#include "menus/LevelsRow.h"
#include "menus/MainMenu.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuParts.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

constexpr int kColumns = 5;
constexpr engine::Vec2 kButtonSize{170, 177};
// Steps run from centre to centre: with buttons of 170 by 177 they leave gaps of 20 between
// columns and 28 between rows.
constexpr float kColumnStep = 190;
constexpr float kRowStep = 205;

// Row frames run from green through blue and purple to red as the levels get harder.
constexpr engine::Color kRowColors[] = {{0.30f, 0.85f, 0.40f, 1}, {0.25f, 0.75f, 0.85f, 1},
                                        {0.30f, 0.50f, 0.95f, 1}, {0.60f, 0.40f, 0.95f, 1},
                                        {0.95f, 0.55f, 0.20f, 1}, {0.95f, 0.30f, 0.30f, 1}};

constexpr engine::Color kClosedFace{0.36f, 0.40f, 0.50f, 1};

void MakeLevelButton(engine::Object& row, int level, float x) {
    engine::Object* o = ui::MakeImage(row, LevelSceneName(level) + "Button", "ui_level_button",
                                      ui::kCentre, {x, 0}, kButtonSize);
    o->GetComponent<engine::UIImage>()->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    button->disabledColor = engine::Color::White();  // the lock overlay shows it instead
    o->AddComponent<LevelButton>()->Level = level;
    ui::MakeImage(*o, "Frame", "ui_level_frame", ui::kCentre, {0, 0}, kButtonSize);
    engine::Object* text = ui::MakeLabel(*o, "ButtonText", "", 84, ui::kCentre, {0, 6}, {150, 110},
                                         ui::palette::kTextDark);
    text->GetComponent<engine::Label>()->wrap = false;
    // Closed: the face inside the frame turns slate and shows a lock instead of the number.
    engine::Object* overlay = ui::MakeImage(*o, "InactiveOverlay", "ui_level_button", ui::kCentre,
                                            {0, 0}, kButtonSize * 0.8f, kClosedFace);
    ui::MakeImage(*overlay, "Lock", "icon_lock", ui::kCentre, {0, 4}, {76, 80});
    overlay->SetActive(false);
    // The best run in the mode shown, and its three stars along the bottom edge.
    ui::MakeLabel(*o, "Best", "", 30, ui::kCentre, {0, -52}, {160, 36}, ui::palette::kTextDark,
                  engine::FontFace::Text)
        ->GetComponent<engine::Label>()
        ->wrap = false;
    for (int i = 0; i < BestRuns::kStarsPerLevel; ++i)
        ui::MakeImage(*o, "Star" + std::to_string(i + 1), "ui_star_empty", ui::kCentre,
                      {static_cast<float>(i - 1) * 46, -92}, {44, 44});
}

}  // namespace

void BuildLevelSelectPanel(MenuScene& scene, const MenuSettings& settings) {
    using engine::AnimProperty;
    engine::Object* panel = ui::MakeGroup(*scene.panels, "LevelSelectPanel");
    scene.levelSelectPanel = panel;
    panel->GetComponent<engine::UIRect>()->anchoredPosition = {1080, 0};
    auto* menu = panel->AddComponent<LevelSelectMenu>();
    menu->StoreDetailsPage = settings.storeDetailsPage;
    auto* animator = AddSlideAnimator(*panel);
    animator->AddState(SlideState(MainMenu::kToLevelSelect, AnimProperty::PositionX, 1080, 0));
    animator->AddState(SlideState(MainMenu::kFromLevelSelect, AnimProperty::PositionX, 0, 1080));

    engine::Object* header =
        ui::MakePanel(*panel, "Header", ui::kTop, {0, -250}, {760, 150}, "ui_header");
    ui::MakeLabel(*header, "Title", "SELECT LEVEL", 84, ui::kCentre, {0, 6}, {700, 120});
    // Which mode the stars and bests are from, under the board; the main menu writes it.
    // The main panel is built first, so the line is handed to its menu here.
    scene.mainMenu->LevelSelectMode =
        ui::MakeLabel(*panel, "LevelSelectMode", "", 44, ui::kBottom, {0, 262}, {1000, 60},
                      ui::palette::kGold, engine::FontFace::Text)
            ->GetComponent<engine::Label>();

    engine::Object* board = ui::MakePanel(*panel, "Board", ui::kCentre, {0, 20}, {1020, 1330});
    const int rows = kLevelCount / kColumns;
    for (int r = 0; r < rows; ++r) {
        engine::Object* row = ui::MakeGroup(*board, "LevelsRow" + std::to_string(r + 1));
        row->GetComponent<engine::UIRect>()->Place(
            ui::kTop, {0, -120 - kRowStep * static_cast<float>(r)}, {1000, kButtonSize.y});
        row->AddComponent<LevelsRow>()->FrameColor = kRowColors[r % std::size(kRowColors)];
        for (int c = 0; c < kColumns; ++c)
            MakeLevelButton(*row, r * kColumns + c + 1,
                            kColumnStep * (static_cast<float>(c) - (kColumns - 1) / 2.0f));
    }

    ui::MakeButton(*panel, "BackToMainMenuButton", "BACK", ui::ButtonColor::Blue, ui::kBottomLeft,
                   {250, 130}, {400, 150}, 64, engine::ButtonRole::Back)
        ->AddListener(menu, &LevelSelectMenu::BackToMainMenu);
    engine::Button* store =
        ui::MakeButton(*panel, "GoToGooglePlayStoreButton", "RATE US", ui::ButtonColor::Yellow,
                       ui::kBottomRight, {-250, 130}, {400, 150}, 64);
    store->AddListener(menu, &LevelSelectMenu::GoToGooglePlayStore);
    menu->StoreButton = &store->Owner();
}

}  // namespace vornix
