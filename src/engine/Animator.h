#pragma once
// Keyframed animation states. Each state holds a clip of a known length, looping or not, whose
// tracks set properties of the object or of a child (by path); a non-looping state can name the
// state to go to when it ends. Playing a state starts it from the beginning on the layer that
// holds it. Animators advance with scaled time.
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

struct Sprite;

enum class AnimProperty {
    PositionX,
    PositionY,
    Rotation,
    ScaleX,
    ScaleY,
    Alpha,
    Active,
    Tint,
    Sprite
};

struct AnimTrack {
    std::string path;  // child path from the animator's object; empty = the object itself
    AnimProperty property = AnimProperty::PositionX;
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;  // floats, linear between keys (Active: value > 0.5, stepped)
    struct ColorKey {
        float time = 0;
        Color value;
    };
    std::vector<ColorKey> colors;  // Tint
    struct SpriteKey {
        float time = 0;
        std::shared_ptr<const engine::Sprite> sprite;
    };
    std::vector<SpriteKey> sprites;  // Sprite, stepped
};

struct AnimClip {
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;

    AnimClip& Track(AnimTrack track) {
        tracks.push_back(std::move(track));
        return *this;
    }
};

struct AnimState {
    std::string name;
    AnimClip clip;
    std::string next;  // for a non-looping state: where to go when it ends (empty: hold)
};

struct AnimLayer {
    std::vector<AnimState> states;
    std::string defaultState;
};

class Animator : public Behaviour<Animator> {
public:
    std::vector<AnimLayer> layers{AnimLayer{}};

    AnimState& AddState(AnimState state, int layer = 0);
    // Starts the state from its beginning; false (logged) when no layer has it.
    bool Play(const std::string& state);
    bool HasState(const std::string& state) const;
    const std::string& CurrentState(int layer = 0) const;
    float CurrentStateLength(int layer = 0) const;
    float CurrentStateTime(int layer = 0) const;
    // Moves the current states on by `seconds` and applies them (the engine does this each frame).
    void Advance(float seconds);
    float speed = 1;

    void OnCreate() override;

protected:
    void OnAnimationStep() override;

private:
    struct Running {
        int state = -1;
        float time = 0;
    };
    void Apply(const AnimState& state, float time);
    Object* Target(const std::string& path);
    void EnsureRunning();

    std::vector<Running> running_;
};

}  // namespace engine
