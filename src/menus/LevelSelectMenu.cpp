/*
 * Runs the slide back to the main panel and the link to the store page. HasStorePage decides both
 * whether the button is shown at start and whether a press opens the address, so the two cannot
 * disagree on the condition.
 */
#include "menus/LevelSelectMenu.h"

#include "core/ClipNames.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "menus/MainMenu.h"
#include "menus/MenuSound.h"

namespace vornix {

void LevelSelectMenu::BackToMainMenu() {
    if (SlideInMotion()) return;
    PlayMenuSound(ClipNames::SLIDE_SOUND);
    BackToMainMenuAnimation();
}

// Plays the slide on both panels and hands the front back to the main panel; with `ActiveMenu` at
// Main, the phone's back key quits again. Without a main panel nothing moves.
void LevelSelectMenu::BackToMainMenuAnimation() {
    MainMenu* main = engine::Find<MainMenu>();
    if (!main) return;
    PlaySlide(*this, *main, MainMenu::kFromLevelSelect);
    main->ActiveMenu = MenuType::Main;
}

void LevelSelectMenu::OnStart() {
    if (engine::Object* button = StoreButton.Get()) button->SetActive(HasStorePage());
}

bool LevelSelectMenu::HasStorePage() const {
    return engine::Platform::Current() == engine::RuntimePlatform::Android &&
           !StoreDetailsPage.empty();
}

std::string LevelSelectMenu::StoreAddress() const {
    return StoreDetailsPage + "?id=" + engine::Platform::PackageId();
}

void LevelSelectMenu::GoToGooglePlayStore() {
    if (!HasStorePage()) return;
    engine::Platform::OpenUrl(StoreAddress());
}

}  // namespace vornix
