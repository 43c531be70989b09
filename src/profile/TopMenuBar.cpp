/*
 * Copies the profile's money into its label each frame, and the time to the next prize only when
 * DailyTime is called.
 */
#include "profile/TopMenuBar.h"

#include <string>

#include "engine/ui/Label.h"
#include "profile/DailyRewards.h"
#include "profile/SaveSystem.h"

namespace vornix {

void TopMenuBar::DailyTime() {
    engine::Label* gift = GiftValue.Get();
    // The member DailyRewards hides the class of that name here, so the type needs its namespace.
    vornix::DailyRewards* keeper = DailyRewards.Get();
    if (gift && keeper) gift->text = GetFormattedTime(keeper->GetTimeDifference());
}

void TopMenuBar::OnFrame() {
    engine::Label* money = MoneyValue.Get();
    if (!money) return;
    // Written only when it changes: a steady frame allocates nothing.
    const std::string text = std::to_string(SaveSystem::Instance().Money);
    if (money->text != text) money->text = text;
}

void TopMenuBar::RemapRefs(const engine::RefRemap& remap) {
    remap(MoneyValue);
    remap(GiftValue);
    remap(DailyRewards);
}

}  // namespace vornix
