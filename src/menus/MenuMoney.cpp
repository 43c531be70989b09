#include "menus/MenuMoney.h"

#include <string>

#include "core/SaveSystem.h"
#include "engine/ui/Label.h"

namespace vornix {

void MenuMoney::Refresh() {
    const int32_t money = SaveSystem::Instance().Money;
    if (_shown && money == _shownMoney) return;  // a steady frame writes nothing
    if (engine::Label* label = MoneyText.Get()) label->text = std::to_string(money) + "$";
    _shown = true;
    _shownMoney = money;
}

}  // namespace vornix
