#pragma once
// A text label in its rectangle. Rich text (on by default) understands <color=#RRGGBB>, <b> and
// <size=N>; unknown tags stay as text.
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

enum class FontFace { Text, Title };
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Label : public Behaviour<Label> {
public:
    std::string text;
    FontFace font = FontFace::Text;
    float fontSize = 48;  // reference-canvas pixels
    Color color;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    bool shadow = false;  // a soft drop shadow for text over busy art
    bool raycastTarget = false;
    // Shown in the player's language; off for names and figures that are the same in every one.
    bool translate = true;

    bool IsRaycastTarget() const override { return raycastTarget; }
};

}  // namespace engine
