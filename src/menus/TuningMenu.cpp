/*
 * Runs the garage: shows the profile's car in three image layers, switches between the category
 * list and an open category, and slides back to the main menu. LoadPlayerCar looks the layers up
 * by name and keeps handles to them, which SetColor, ShowStoredModels and ApplyColor then work
 * through. Paint is tried on directly in the body layer's tint; ApplyColor stores it, and leaving
 * for the main menu puts the stored paint back.
 */
#include "menus/TuningMenu.h"

#include "core/ClipNames.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/ui/UIImage.h"
#include "menus/MainMenu.h"
#include "menus/MenuSound.h"
#include "menus/ShopWindow.h"

namespace vornix {
namespace {

void SetActive(const engine::Handle<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}

}  // namespace

// Gives null when the car, the child or its image is missing.
engine::UIImage* GarageCarLayer(const char* child) {
    engine::Object* car = engine::FindByName("PlayerCar");
    engine::Object* layer = car ? car->FindChild(child) : nullptr;
    return layer ? layer->GetComponent<engine::UIImage>() : nullptr;
}

void TuningMenu::OnStart() {
    LoadPlayerCar();
    DisableAdsOnWebPlayer();
}

void TuningMenu::LoadPlayerCar() {
    _playerCarColor = GarageCarLayer("PlayerColor");
    _playerCarNoColor = GarageCarLayer("PlayerNoColor");
    _playerDecal = GarageCarLayer("PlayerDecal");
    // Set separately from the models, because DrawModels changes the body's sprites but not its
    // tint.
    SetColor(shop::Opaque(SaveSystem::Instance().Car.Color));
    ShowStoredModels();
}

void TuningMenu::ShowStoredModels() {
    const CarData& car = SaveSystem::Instance().Car;
    // True means the decal layer exists and has a sprite, so it is used without a check. Tinting
    // it in the other case would undo the alpha of 0 that hides it.
    if (shop::DrawModels(_playerCarColor.Get(), _playerCarNoColor.Get(), _playerDecal.Get(),
                         car.CarModel, car.DecalModel))
        _playerDecal->color = shop::Opaque(car.DecalColor);
    // Follows the stored id, not what was drawn: a decal with no sprite for this car cannot be
    // seen but can still be removed.
    shop::SetActive(RemoveDecalButton, car.DecalModel != 0);
}

void TuningMenu::DisableAdsOnWebPlayer() {
    if (engine::Platform::Current() != engine::RuntimePlatform::WebPlayer) return;
    if (engine::Object* button = engine::FindByName(kMoneyRewardButton)) button->SetActive(false);
}

void TuningMenu::SetColor(engine::Color color) {
    if (engine::UIImage* layer = _playerCarColor.Get()) layer->color = color;
}

void TuningMenu::ApplyColor() {
    // Paint being tried on exists only as the layer's tint, so it is read back from there. Without
    // the layer the stored colour stays as it is.
    if (engine::UIImage* layer = _playerCarColor.Get())
        SaveSystem::Instance().Car.Color = SaveSystem::ToRgbArray(layer->color);
    SaveSystem::Save();
    PlayMenuSound(ClipNames::SCREWDRIVER_SOUND);
    BackToCategoriesButton();
}

// Does not close other categories, so it counts on being called from the category list, where they
// are already closed.
void TuningMenu::OpenCategory(engine::Handle<engine::Object>& menu) {
    SetActive(CategoriesMenu, false);
    SetActive(BackToCategoriesBtn, true);
    SetActive(menu, true);
}

void TuningMenu::ChangeColorsButton() {
    OpenCategory(ColorsMenu);
}
void TuningMenu::SelectDecalsButton() {
    OpenCategory(DecalsMenu);
}
void TuningMenu::ChooseCarButton() {
    OpenCategory(CarsMenu);
}
void TuningMenu::BuyUpgradesButton() {
    OpenCategory(UpgradesMenu);
}

void TuningMenu::BackToCategoriesButton() {
    SetActive(ColorsMenu, false);
    SetActive(DecalsMenu, false);
    SetActive(CarsMenu, false);
    SetActive(UpgradesMenu, false);
    SetActive(BackToCategoriesBtn, false);
    SetActive(CategoriesMenu, true);
}

void TuningMenu::BackToMainMenu() {
    // Dropped before the sound or any panel changes, so a second press cannot start another slide
    // over the running one.
    if (SlideInMotion()) return;
    PlayMenuSound(ClipNames::SLIDE_SOUND);
    // Paint only tried on is not the car's.
    SetColor(shop::Opaque(SaveSystem::Instance().Car.Color));
    // Back to the category list, so the garage does not reopen inside the category it was left in.
    SetActive(ColorsMenu, false);
    SetActive(DecalsMenu, false);
    SetActive(CategoriesMenu, true);
    SetActive(CarsMenu, false);
    SetActive(UpgradesMenu, false);
    SetActive(BackToCategoriesBtn, false);
    BackToMainMenuAnimation();
}

void TuningMenu::BackToMainMenuAnimation() {
    MainMenu* main = engine::Find<MainMenu>();
    // Without a main menu there is nothing to slide to; the garage stays, already reset to its
    // categories.
    if (!main) return;
    PlaySlide(*this, *main, MainMenu::kFromTuning);
    main->ActiveMenu = MenuType::Main;
}

void TuningMenu::RemapRefs(const engine::RefRemap& remap) {
    remap(_playerCarColor);
    remap(_playerCarNoColor);
    remap(_playerDecal);
    remap(BackToCategoriesBtn);
    remap(CategoriesMenu);
    remap(ColorsMenu);
    remap(DecalsMenu);
    remap(DecalPreviewWindow);
    remap(CarsMenu);
    remap(CarPreviewWindow);
    remap(UpgradesMenu);
    remap(RemoveDecalButton);
}

}  // namespace vornix
