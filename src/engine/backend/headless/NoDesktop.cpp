// Builds without a window backend fall back to headless.
#include "engine/Backend.h"

namespace engine {
#ifndef VORNIX_HAVE_SDL
std::unique_ptr<Backend> MakeDesktopBackend() {
    return nullptr;
}
#endif
#ifndef __EMSCRIPTEN__
std::unique_ptr<Backend> MakeWebBackend() {
    return nullptr;
}
#endif
}  // namespace engine
