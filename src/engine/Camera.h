#pragma once
// The orthographic scene camera: `orthographicSize` is half the visible height in world units; the
// visible width follows the screen's aspect (the game's canvas is always 9:16).
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Behaviour<Camera> {
public:
    static constexpr float kAspect = 1080.0f / 1920.0f;

    float orthographicSize = 10;
    Color background{0.08f, 0.09f, 0.12f, 1};

    float HalfWidth() const { return orthographicSize * kAspect; }
    // World point to reference-canvas units (1080 x 1920, origin bottom left) and back.
    Vec2 WorldToCanvas(Vec2 world) const;
    Vec2 CanvasToWorld(Vec2 canvas) const;

    // The first active camera of the loaded scenes.
    static Camera* Main();
};

}  // namespace engine
