/*
 * Builds the shop's row once at start: it sizes the list for the whole catalogue, then
 * instantiates the prefab for each decal and copies the record, id and ownership into its
 * DecalListItem. Without the repositories, the list or the prefab it builds nothing.
 */
#include "menus/DecalsMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIRect.h"
#include "menus/DecalListItem.h"

namespace vornix {

void DecalsMenu::OnStart() {
    const Repositories* repositories = engine::Find<Repositories>();
    engine::Object* list = DecalsList.Get();
    const engine::Object* prefab = DecalListItemPrefab.Get();
    if (!repositories || !list || !prefab) return;
    const std::vector<int32_t> owned = SaveSystem::Instance().PurchasedDecals;
    const auto& decals = repositories->DecalsRepository;
    // One step more than the decals need, so the row ends with the same gap it begins with: three
    // decals give 3 * 200 + 200 = 800, with entries at 200, 400 and 600.
    if (auto* rect = list->GetComponent<engine::UIRect>())
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                        static_cast<float>(decals.Count()) * kItemStep + kItemStep);
    float x = kItemStep;
    for (const auto& [id, record] : decals) {
        engine::Object* entry = engine::Instantiate(*prefab, list);
        if (auto* rect = entry->GetComponent<engine::UIRect>()) rect->anchoredPosition = {x, 0};
        auto* item = entry->GetComponent<DecalListItem>();
        if (!item) continue;
        entry->name = "Decal" + std::to_string(id) + "Item";
        item->DecalRecord = record;
        item->DecalId = id;
        x += kItemStep;
        // Ownership is looked up by id in the profile's purchased decals; an id not found there
        // keeps its lock.
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
            item->Unlock();
            item->Bought = true;
        }
    }
}

}  // namespace vornix
