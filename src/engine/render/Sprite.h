#pragma once
// A sprite: a rectangle of an image with a pivot, a pixel density and optional 9-slice borders.
#include <memory>
#include <string>

#include "engine/Affine2.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Image> image;
    RectI rect;  // in image pixels, top-left origin
    // Pivot as a fraction of the rectangle, y up: (0, 0) bottom left, (0.5, 0.5) the centre.
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100;
    int border[4] = {0, 0, 0, 0};  // 9-slice insets in pixels: left, bottom, right, top; 0 = none
    std::string name;

    bool Sliced() const { return border[0] || border[1] || border[2] || border[3]; }
    // Size in world units.
    float UnitWidth() const { return rect.w / pixelsPerUnit; }
    float UnitHeight() const { return rect.h / pixelsPerUnit; }

    // Maps the rectangle's pixel space (y down, as DrawImage takes it) to the sprite's local
    // units (y up, pivot at the origin). A world draw is
    //   DrawImage(frame, *image, rect, screenFromWorld * worldFromObject * PixelsToUnits(), tint)
    Affine2 PixelsToUnits() const {
        return Affine2::Scale(1 / pixelsPerUnit, -1 / pixelsPerUnit) *
               Affine2::Translate(-pivotX * rect.w, -(1 - pivotY) * rect.h);
    }
};

}  // namespace engine
