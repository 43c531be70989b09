/*
 * Hands a non-empty address to the platform to open.
 */
#include "menus/UrlButton.h"

#include "engine/Platform.h"

namespace vornix {

void UrlButton::OpenURL() {
    if (!Url.empty()) engine::Platform::OpenUrl(Url);
}

}  // namespace vornix
