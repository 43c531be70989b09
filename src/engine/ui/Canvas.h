#pragma once
// The root of a screen-space UI tree. Canvases draw in ascending sort order, over the world.
#include "engine/Component.h"

namespace engine {

class Canvas : public Behaviour<Canvas> {
public:
    int sortOrder = 0;
};

}  // namespace engine
