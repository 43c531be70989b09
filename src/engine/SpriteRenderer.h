#pragma once
// Draws a sprite at its object's world transform, tinted; ordered by sorting order, then depth
// (higher z draws first, so nearer objects with lower z come on top), then scene order.
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
