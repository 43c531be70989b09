#pragma once
// A modal message for the player ("your profile could not be read, here is where it is"), over
// everything until the player presses OK ("NoticeOkButton"). It survives scene loads.
#include <string>

#include "engine/Component.h"

namespace engine {

class Engine;

class Notice : public Behaviour<Notice> {
public:
    static void Show(Engine& engine, const std::string& title, const std::string& message);
    static bool IsShowing(Engine& engine);
    void Dismiss();
};

}  // namespace engine
