#pragma once
// What the player car calls on an enemy car it drives into under nitro.
namespace vornix {

class RammedByPlayer {
public:
    virtual ~RammedByPlayer() = default;
    virtual void BombIt() = 0;
};

}  // namespace vornix
