#pragma once
// The garage panel: the player's car as the profile stores it ("PlayerCar" with the layers
// "PlayerColor", "PlayerNoColor", "PlayerDecal"), and the four categories: colours, decals, cars
// and upgrades. A picked colour repaints the garage car at once and becomes the paint only when
// applied (free); leaving the garage without applying it shows the stored paint again. REMOVE
// DECAL is offered only while a decal is on. The panel's object carries an Animator with its two
// slide states.
#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class UIImage;
struct Sprite;
}  // namespace engine

namespace vornix {

class TuningMenu : public engine::Behaviour<TuningMenu> {
public:
    static constexpr const char* kMoneyRewardButton = "MoneyRewardButton";

    engine::Handle<engine::UIImage> _playerCarColor;
    engine::Handle<engine::UIImage> _playerCarNoColor;
    engine::Handle<engine::UIImage> _playerDecal;
    engine::Handle<engine::Object> BackToCategoriesBtn;
    engine::Handle<engine::Object> CategoriesMenu;
    engine::Handle<engine::Object> ColorsMenu;
    engine::Handle<engine::Object> DecalsMenu;
    engine::Handle<engine::Object> DecalPreviewWindow;
    engine::Handle<engine::Object> CarsMenu;
    engine::Handle<engine::Object> CarPreviewWindow;
    engine::Handle<engine::Object> UpgradesMenu;
    engine::Handle<engine::Object> RemoveDecalButton;

    void LoadPlayerCar();
    // The garage car's model and decal as stored, the paint left as it is on screen.
    void ShowStoredModels();
    void DisableAdsOnWebPlayer();
    void SetColor(engine::Color color);
    void ApplyColor();

    void ChangeColorsButton();
    void SelectDecalsButton();
    void ChooseCarButton();
    void BuyUpgradesButton();
    void BackToCategoriesButton();
    void BackToMainMenu();
    void BackToMainMenuAnimation();

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void OpenCategory(engine::Handle<engine::Object>& menu);
};

// The garage car's layer images, found through "PlayerCar"; null when the scene lacks one.
engine::UIImage* GarageCarLayer(const char* child);

}  // namespace vornix
