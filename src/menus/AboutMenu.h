#pragma once
// The About overlay; its close button hides it.
#include "engine/Component.h"

namespace vornix {

class AboutMenu : public engine::Behaviour<AboutMenu> {
public:
    void BackToMainMenu();
};

}  // namespace vornix
