/*
 * Passes the button's `Url` unchanged to the platform layer's opener.
 */
#include "menus/UrlButton.h"

#include "engine/Platform.h"

namespace vornix {

void UrlButton::OpenURL() {
    engine::Platform::OpenUrl(Url);
}

}  // namespace vornix
