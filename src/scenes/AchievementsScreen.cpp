// The achievements window: a row per milestone with its claim button, and CLAIM ALL.
#include <algorithm>

#include "core/ClipNames.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/MenuSound.h"
#include "profile/AchievementRow.h"
#include "profile/Achievements.h"
#include "profile/GainFloater.h"
#include "scenes/RewardScreens.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

// One size serves the row template, the grid's cells and the height of the scrolled list, so these
// agree when it changes. The offsets and sizes of the parts inside RowTemplate are plain numbers
// that suit 900 by 108 and do not follow it.
constexpr engine::Vec2 kRowSize{900, 108};
constexpr float kRowGap = 12;

// Builds one row and stores its parts in the AchievementRow on the same object, so that the
// component reaches them through its fields. The description, reward and state texts start empty,
// as nothing about a particular milestone is known here.
engine::Object* RowTemplate(engine::Engine& e) {
    engine::Object* row = e.CreateTemplate("AchievementRow");
    row->AddComponent<engine::UIRect>()->Place(ui::kTop, {0, 0}, kRowSize);
    auto* frame = row->AddComponent<engine::UIImage>();
    // A rounded white band: the status colour is the whole look.
    frame->sprite = engine::Assets::FindSprite("ui_white");
    // A sliced sprite keeps its corners at their own size while the middle stretches, so the
    // rounding survives the long, low shape of the row.
    frame->type = engine::ImageType::Sliced;
    auto* line = row->AddComponent<AchievementRow>();
    line->FrameImage = frame;
    ui::MakeImage(*row, "Trophy", "icon_trophy", {0, 0.5f}, {62, 0}, {84, 88});
    auto* description = ui::MakeLabel(*row, "DescriptionText", "", 36, {0, 0.5f}, {334, 0},
                                      {440, 100}, ui::palette::kText, engine::FontFace::Text)
                            ->GetComponent<engine::Label>();
    description->alignment = engine::TextAlign::MiddleLeft;
    line->DescriptionText = description;
    line->RewardText = ui::MakeLabel(*row, "RewardText", "", 46, ui::kRight, {-272, 2}, {150, 90},
                                     ui::palette::kText)
                           ->GetComponent<engine::Label>();
    line->ClaimButton = ui::MakeButton(*row, "ClaimButton", "CLAIM", ui::ButtonColor::Green,
                                       ui::kRight, {-102, 0}, {180, 92}, 40);
    // Where the button is not: a lock and the progress, or a tick and CLAIMED.
    line->LockedIcon = engine::Assets::FindSprite("icon_lock");
    // Both state pictures are looked up once and kept on the row, so that its state image can
    // change by assigning a sprite.
    line->ClaimedIcon = engine::Assets::FindSprite("icon_check");
    line->StateIcon = ui::MakeImage(*row, "StateIcon", "icon_lock", ui::kRight, {-160, 0}, {52, 54})
                          ->GetComponent<engine::UIImage>();
    engine::Object* state = ui::MakeLabel(*row, "StateText", "", 34, ui::kRight, {-70, 2},
                                          {124, 80}, ui::palette::kText);
    line->StateText = state->GetComponent<engine::Label>();
    line->StateText->wrap = false;
    return row;
}

}  // namespace

// Returns the window hidden, for the caller to show. The list comes by value: its length first
// sizes the scrolled content, then it is moved into the Achievements component, so nothing here
// may read it after that move.
engine::Object* BuildAchievementsScreen(engine::Object& overlays, std::vector<Achievement> list) {
    engine::Engine& e = *overlays.GetEngine();
    engine::Object* window = ui::MakeFill(overlays, "AchievementsPanel", ui::palette::kDim);
    engine::Object* panel = ui::MakePanel(*window, "Panel", ui::kCentre, {0, -70}, {980, 1640});
    ui::MakeImage(*panel, "Trophy", "icon_trophy", ui::kTop, {-330, -100}, {110, 116});
    ui::MakeLabel(*panel, "Title", "ACHIEVEMENTS", 84, ui::kTop, {40, -100}, {700, 110},
                  ui::palette::kGold);
    ui::MakeIconButton(*panel, "CloseAchievementsButton", "icon_close", ui::kTopRight, {-70, -70},
                       110, engine::ButtonRole::Back)
        ->AddListener([shown = engine::Handle<engine::Object>(window)] {
            PlayMenuSound(ClipNames::BUTTON_SOUND);
            // The listener holds a handle and tests it, so a press that comes when the window no
            // longer exists hides nothing.
            if (engine::Object* w = shown.Get()) w->SetActive(false);
        });

    // More rows than the window holds: they scroll up and down inside it.
    engine::Object* area = ui::MakeImage(*panel, "AchievementsScroll", "ui_white", ui::kCentre,
                                         {0, 0}, {0, 0}, engine::Color::Transparent());
    area->GetComponent<engine::UIRect>()->Fill(20, 190, 20, 200);
    area->GetComponent<engine::UIImage>()->raycastTarget = true;  // drags anywhere on the list
    engine::Object* rows = ui::MakeGroup(*area, "AchievementsGrid");
    const float count = static_cast<float>(list.size());
    // Three rows need 3 * 108 + 2 * 12 = 348 units. For an empty list max turns the gap count of
    // -1 into 0, so the height is 0 and not -12. The count is a float because size() - 1 would
    // wrap round at zero.
    rows->GetComponent<engine::UIRect>()->Place(
        ui::kTop, {0, 0}, {kRowSize.x, count * kRowSize.y + std::max(count - 1, 0.0f) * kRowGap},
        ui::kTop);
    auto* scroll = area->AddComponent<engine::ScrollArea>();
    scroll->axis = engine::Axis::Vertical;
    scroll->content = rows;
    // Cell size and spacing must stay the ones used for the content's height above, or the scroll
    // range no longer fits the rows.
    auto* grid = rows->AddComponent<engine::GridLayout>();
    grid->columns = 1;
    grid->cellSize = kRowSize;
    grid->spacing = {0, kRowGap};

    auto* screen = window->AddComponent<Achievements>();
    screen->AchievementsList = std::move(list);
    screen->AchievementRowPrefab = RowTemplate(e);
    screen->AchievementsGrid = grid;
    engine::Button* claimAll =
        ui::MakeButton(*panel, "ClaimAllButton", "CLAIM ALL", ui::ButtonColor::Orange, ui::kBottom,
                       {0, 110}, {520, 140}, 60);
    claimAll->AddListener(screen, &Achievements::ClaimAll);
    claimAll->Owner().SetActive(false);  // shown when something can be claimed
    screen->ClaimAllButton = claimAll;
    // Shares its position with CLAIM ALL, and both start hidden.
    engine::Object* gain = ui::MakeLabel(*panel, "GainText", "", 90, ui::kBottom, {0, 110},
                                         {600, 120}, ui::palette::kGold);
    screen->Gain = gain->AddComponent<GainFloater>();
    gain->SetActive(false);
    window->SetActive(false);
    return window;
}

}  // namespace vornix
