#pragma once
// The road: moved down at the level's scroll speed and wrapped every Height units, so that a
// tall picture seems endless.
#include "engine/Component.h"
#include "engine/Math.h"

namespace vornix {

class ScrollScript : public engine::Behaviour<ScrollScript> {
public:
    // The distance after which the road picture repeats, in world units.
    float Height = 10;

    // Reads the world's scroll speed again.
    void UpdateScrollSpeed();

    void OnStart() override;
    void OnFrame() override;

    engine::Vec2 StartPosition() const { return _startPosition; }
    float Speed() const { return _speed; }

    // v - floor(v / length) * length, kept inside 0..length.
    static double Repeat(double value, double length);

private:
    engine::Vec2 _startPosition;
    float _speed = 0;
};

}  // namespace vornix
