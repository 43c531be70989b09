#pragma once
// Lets a screen leave with a short eased exit although the game switches it off at once: the
// screen's picture (rectangles, images, labels; nothing that acts) is copied as it was last
// drawn, and the copy shrinks a little and fades away on unscaled time. The copy takes no taps,
// so a press that closed the screen has acted already and the game goes on under it.
#include <vector>

#include <utility>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"

namespace vornix {

class ScreenGhost : public engine::Behaviour<ScreenGhost> {
public:
    float Duration = 0.2f;
    float ToScale = 0.9f;

    // Copies `screen` as it is now (the screen may be on its way to being destroyed) and starts
    // the copy's exit.
    void Capture(const engine::Object& screen);
    // Moves the running exits on by `seconds`; a finished copy is destroyed.
    void Advance(float seconds);
    bool Idle() const { return _ghosts.empty(); }

    void OnAnimationStep() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    // A copy on its way out, with the alpha each of its pictures had on the screen.
    struct Ghost {
        engine::Handle<engine::Object> root;
        engine::Vec2 scale;
        std::vector<std::pair<engine::Handle<engine::UIImage>, float>> images;
        std::vector<std::pair<engine::Handle<engine::Label>, float>> labels;
        float time = 0;
    };
    void CopyTree(const engine::Object& from, engine::Object& to, Ghost& ghost);
    void Apply(Ghost& ghost, float t) const;

    std::vector<Ghost> _ghosts;
};

}  // namespace vornix
