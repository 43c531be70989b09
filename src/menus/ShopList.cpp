#include "menus/ShopList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIRect.h"
#include "menus/ShopListItem.h"

namespace vornix {

void ShopList::OnStart() {
    const Repositories* repositories = engine::Find<Repositories>();
    engine::Object* list = List.Get();
    const engine::Object* prefab = ItemPrefab.Get();
    if (!repositories || !list || !prefab) return;
    const ShopRules& rules = RulesOf(Goods);
    const std::vector<int32_t> owned = SaveSystem::Instance().*rules.owned;
    // Both catalogues are id to a record with a price; only which one differs.
    std::vector<std::pair<int32_t, int32_t>> goods;  // id, price
    if (Goods == ShopGoods::Cars)
        for (const auto& [id, record] : repositories->CarsRepository)
            goods.emplace_back(id, record.Price);
    else
        for (const auto& [id, record] : repositories->DecalsRepository)
            goods.emplace_back(id, record.Price);
    if (auto* rect = list->GetComponent<engine::UIRect>())
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                        static_cast<float>(goods.size()) * rules.step + rules.step);
    float x = rules.firstX;
    for (const auto& [id, price] : goods) {
        engine::Object* entry = engine::Instantiate(*prefab, list);
        if (auto* rect = entry->GetComponent<engine::UIRect>()) rect->anchoredPosition = {x, 0};
        auto* item = entry->GetComponent<ShopListItem>();
        if (!item) continue;
        entry->name = rules.entryName + std::to_string(id) + "Item";
        item->Goods = Goods;
        item->ItemId = id;
        item->Price = price;
        x += rules.step;
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) item->Unlock();
    }
}

}  // namespace vornix
