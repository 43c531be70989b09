#pragma once
// A link button: opens `Url` in the user's browser (never through a shell); without an address
// it does nothing (the scene does not show it then).
#include <string>

#include "engine/Component.h"

namespace vornix {

class UrlButton : public engine::Behaviour<UrlButton> {
public:
    std::string Url;

    void OpenURL();
};

}  // namespace vornix
