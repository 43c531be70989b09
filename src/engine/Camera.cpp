/*
 * Converts points between world and canvas about the camera's position, both axes sharing one
 * scale taken from the visible height.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"

namespace engine {

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    const Vec2 c = Owner().transform.Position().XY();
    // At the default size of 10, 1920 / 20 makes 96 canvas units per world unit.
    const float unitsToCanvas = 1920.0f / (2 * orthographicSize);
    return {540.0f + (world.x - c.x) * unitsToCanvas, 960.0f + (world.y - c.y) * unitsToCanvas};
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
    const Vec2 c = Owner().transform.Position().XY();
    const float canvasToUnits = (2 * orthographicSize) / 1920.0f;
    return {c.x + (canvas.x - 540.0f) * canvasToUnits, c.y + (canvas.y - 960.0f) * canvasToUnits};
}

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    return e ? e->Find<Camera>() : nullptr;
}

}  // namespace engine
