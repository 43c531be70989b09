#pragma once
// A UI picture filling its rectangle: plain, nine-sliced (panels and buttons at any size), or
// filled from the left by `fillAmount` (progress bars).
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };

class UIImage : public Behaviour<UIImage> {
public:
    std::shared_ptr<const Sprite> sprite;  // none: a plain rectangle of `color`
    Color color;
    bool raycastTarget = true;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    bool preserveAspect = false;

    bool IsRaycastTarget() const override { return raycastTarget; }
};

}  // namespace engine
