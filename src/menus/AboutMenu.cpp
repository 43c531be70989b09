/*
 * Closes the overlay by deactivating its own object, after the button sound.
 */
#include "menus/AboutMenu.h"

#include "core/ClipNames.h"
#include "engine/Object.h"
#include "menus/MenuSound.h"

namespace vornix {

void AboutMenu::BackToMainMenu() {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    Owner().SetActive(false);
}

}  // namespace vornix
