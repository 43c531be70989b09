/*
 * Fills a shop's row from its catalogue: it gathers id, price and name from the cars or the
 * decals, sizes the row for them, then creates an entry for each and hands it its data. Entries
 * found in the profile's purchased list are unlocked on the spot.
 */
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
    struct Entry {
        int32_t id, price;
        std::string name;
    };
    std::vector<Entry> goods;
    if (Goods == ShopGoods::Cars)
        for (const auto& [id, record] : repositories->CarsRepository)
            goods.push_back({id, record.Price, record.Name});
    else
        for (const auto& [id, record] : repositories->DecalsRepository)
            goods.push_back({id, record.Price, record.Name});
    // One step wider than the entries take up: ten cars at 220 give 10 * 220 + 220 = 2420.
    if (auto* rect = list->GetComponent<engine::UIRect>())
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                        static_cast<float>(goods.size()) * rules.step + rules.step);
    float x = rules.firstX;
    for (const auto& [id, price, name] : goods) {
        engine::Object* entry = engine::Instantiate(*prefab, list);
        if (auto* rect = entry->GetComponent<engine::UIRect>()) rect->anchoredPosition = {x, 0};
        auto* item = entry->GetComponent<ShopListItem>();
        if (!item) continue;
        entry->name = rules.entryName + std::to_string(id) + "Item";
        item->Goods = Goods;
        item->ItemId = id;
        item->Price = price;
        item->Name = name;
        // Moved on after placing, so cars sit at 0, 220, 440 and decals at 200, 400, 600.
        x += rules.step;
        // Has to follow the assignments above, because Unlock refreshes the status, which reads
        // Goods and ItemId.
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) item->Unlock();
    }
}

}  // namespace vornix
