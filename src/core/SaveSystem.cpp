#include "core/SaveSystem.h"

namespace vornix {

ProfileData& SaveSystem::Instance() {
    return _instance.Instance();
}
bool SaveSystem::Save() {
    return _instance.Save();
}
std::optional<ProfileData> SaveSystem::LoadProfile() {
    return _instance.Load();
}

RgbArray SaveSystem::ToRgbArray(const engine::Color& color) {
    return {color.r, color.g, color.b};
}

}  // namespace vornix
