/*
 * Shows the player's money and counts up to it when it grows. Refresh compares the profile's money
 * with `_target`, starts or advances the count from `_from`, and passes the figure to Write, which
 * touches the label just when the figure changes.
 */
#include "menus/MenuMoney.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SaveSystem.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"

namespace vornix {

void MenuMoney::Write(int32_t amount) {
    if (_shown && amount == _shownMoney) return;  // a steady frame writes nothing
    if (engine::Label* label = MoneyText.Get()) label->text = std::to_string(amount) + "$";
    _shown = true;
    _shownMoney = amount;
}

void MenuMoney::Refresh() {
    const int32_t money = SaveSystem::Instance().Money;
    // The first figure and any drop appear at once; setting the time to its end skips the count.
    if (!_shown || money < _target) {
        _from = _target = money;
        _time = kCountTime;
    } else if (money > _target) {
        // Starts from the figure on screen, so a gain during a count carries on without a jump.
        _from = _shownMoney;
        _target = money;
        _time = 0;
    }
    if (_time < kCountTime) {
        _time = std::min(kCountTime, _time + engine::Time::UnscaledDelta());
        const double t = _time / kCountTime;
        // Fast at first, then slowing: halfway in time gives 1 - 0.5 * 0.5 = 0.75, so a count from
        // 100 to 200 shows 175.
        const double eased = 1 - (1 - t) * (1 - t);
        Write(static_cast<int32_t>(_from +
                                   std::llround((static_cast<double>(_target) - _from) * eased)));
    } else {
        Write(_target);
    }
}

}  // namespace vornix
