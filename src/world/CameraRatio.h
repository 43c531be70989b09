#pragma once
// Marks the level camera. The picture is always 9:16 and letterboxed by the engine, so there is
// nothing to adjust.
#include "engine/Component.h"

namespace vornix {

class CameraRatio : public engine::Behaviour<CameraRatio> {};

}  // namespace vornix
