/*
 * Builds the shop's row in one pass, widening the list first and then cloning the prefab for each
 * catalogue car, with the saved profile deciding which entries start unlocked.
 */
#include "menus/CarsMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIRect.h"
#include "menus/CarListItem.h"

namespace vornix {

void CarsMenu::OnStart() {
    const Repositories* repositories = engine::Find<Repositories>();
    engine::Object* list = CarsList.Get();
    const engine::Object* prefab = CarsListItemPrefab.Get();
    // With any of the three missing, the list stays as it is.
    if (!repositories || !list || !prefab) return;
    // Copied, so nothing that runs during the loop can invalidate it.
    const std::vector<int32_t> owned = SaveSystem::Instance().PurchasedCars;
    const auto& cars = repositories->CarsRepository;
    // One step more than the number of cars: 5 cars give 5 * 220 + 220 = 1320 units.
    if (auto* rect = list->GetComponent<engine::UIRect>())
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                        static_cast<float>(cars.Count()) * kItemStep + kItemStep);
    float x = 0;
    for (const auto& [id, record] : cars) {
        engine::Object* entry = engine::Instantiate(*prefab, list);
        if (auto* rect = entry->GetComponent<engine::UIRect>()) rect->anchoredPosition = {x, 0};
        auto* item = entry->GetComponent<CarListItem>();
        if (!item) continue;
        entry->name = "Car" + std::to_string(id) + "Item";
        item->CarId = id;
        item->CarRecord = record;
        x += kItemStep;
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
            item->Unlock();
            item->Bought = true;
        }
    }
}

}  // namespace vornix
