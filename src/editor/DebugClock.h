#pragma once
// An on-screen clock of development builds: the scaled time since start as mm:ss:cc.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class DebugClock : public engine::Behaviour<DebugClock> {
public:
    // Decimal text of n, padded with "0" to at least two characters.
    static std::string LeadingZero(int n);
    // "mm:ss:cc"; minutes do not wrap.
    static std::string Format(float seconds);

    void OnCreate() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    engine::Handle<engine::Label> _textClock;
};

}  // namespace vornix
