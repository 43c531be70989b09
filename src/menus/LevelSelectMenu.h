#pragma once
// The level select panel: the back slide to the main panel and the game's page in the app store.
// The panel's object carries an Animator with the two slide states of this panel.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class LevelSelectMenu : public engine::Behaviour<LevelSelectMenu> {
public:
    // The store's address of an application's details page; the query "?id=<package>" follows.
    std::string StoreDetailsPage;
    // RATE US; shown only where the game has a store page: the phone build, with an address.
    engine::Handle<engine::Object> StoreButton;

    void BackToMainMenu();
    void BackToMainMenuAnimation();
    void GoToGooglePlayStore();
    // The address GoToGooglePlayStore opens.
    std::string StoreAddress() const;
    bool HasStorePage() const;

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(StoreButton); }
};

}  // namespace vornix
