/*
 * Plays keyframed states on separate layers and writes the sampled values into the owner object
 * and its children. running_ parallels layers and holds each one's state index and time;
 * EnsureRunning brings the two into step before Play or Advance uses them. Advance moves the
 * clocks, settles what happens at a clip's end and hands the resulting time to Apply, which sets
 * the properties. Layers are applied in index order, so where two animate the same property the
 * higher one wins.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Keys must be in ascending time order. Outside their range the first or last value holds, and no
// keys give 0, which an Active track reads as off.
float Sample(const std::vector<AnimTrack::Key>& keys, float t, bool stepped) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Finds the first key later than t, so that key and the one before it bracket t. With keys
        // (0, 0), (1, 10), (2, 30) and t = 1.5, a linear track gives 20 and a stepped one 10.
        if (t < keys[i].time) {
            if (stepped) return keys[i - 1].value;
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

Color SampleColor(const std::vector<AnimTrack::ColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? Color::Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

// Writes to whichever of the three drawing components the object has. With alphaOnly their red,
// green and blue stay as they are, so a fade keeps the tint.
void SetColor(Object& o, Color c, bool alphaOnly) {
    auto apply = [&](Color& target) {
        if (alphaOnly)
            target.a = c.a;
        else
            target = c;
    };
    if (auto* s = o.GetComponent<SpriteRenderer>()) apply(s->color);
    if (auto* i = o.GetComponent<UIImage>()) apply(i->color);
    if (auto* l = o.GetComponent<Label>()) apply(l->color);
}

}  // namespace

// Creates missing layers up to the index given. The returned reference is good only until another
// state is added to the same layer, since the vector may move its elements.
AnimState& Animator::AddState(AnimState state, int layer) {
    while (static_cast<int>(layers.size()) <= layer) layers.emplace_back();
    auto& states = layers[static_cast<size_t>(layer)].states;
    if (layers[static_cast<size_t>(layer)].defaultState.empty())
        layers[static_cast<size_t>(layer)].defaultState = state.name;
    states.push_back(std::move(state));
    return states.back();
}

// Gives the default state to layers with none running and leaves the others alone, so repeated
// calls are harmless and pick up layers or states added after OnCreate. A default name that
// matches nothing leaves the layer idle at -1.
void Animator::EnsureRunning() {
    running_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        if (running_[l].state >= 0) continue;
        const auto& states = layers[l].states;
        for (size_t s = 0; s < states.size(); ++s)
            if (states[s].name == layers[l].defaultState) running_[l].state = static_cast<int>(s);
    }
}

void Animator::OnCreate() {
    EnsureRunning();
}

bool Animator::HasState(const std::string& state) const {
    for (const auto& layer : layers)
        for (const auto& s : layer.states)
            if (s.name == state) return true;
    return false;
}

bool Animator::Play(const std::string& state) {
    EnsureRunning();
    for (size_t l = 0; l < layers.size(); ++l) {
        const auto& states = layers[l].states;
        for (size_t s = 0; s < states.size(); ++s) {
            if (states[s].name != state) continue;
            // Only the first layer holding the name changes. Its start pose is applied at once
            // instead of leaving the old pose until the next step.
            running_[l] = {static_cast<int>(s), 0};
            Apply(states[s], 0);
            return true;
        }
    }
    Log::Warning("Animator on " + (HasOwner() ? Owner().name : std::string("?")) +
                 ": no state named " + state);
    return false;
}

const std::string& Animator::CurrentState(int layer) const {
    static const std::string none;
    const size_t l = static_cast<size_t>(layer);
    // A negative layer turns into a huge index and so ends up here too.
    if (l >= running_.size() || running_[l].state < 0) return none;
    return layers[l].states[static_cast<size_t>(running_[l].state)].name;
}

float Animator::CurrentStateLength(int layer) const {
    const size_t l = static_cast<size_t>(layer);
    if (l >= running_.size() || running_[l].state < 0) return 0;
    return layers[l].states[static_cast<size_t>(running_[l].state)].clip.length;
}

float Animator::CurrentStateTime(int layer) const {
    const size_t l = static_cast<size_t>(layer);
    return l < running_.size() ? running_[l].time : 0;
}

Object* Animator::Target(const std::string& path) {
    if (path.empty()) return &Owner();
    return Owner().FindPath(path);
}

void Animator::Apply(const AnimState& state, float time) {
    for (const AnimTrack& track : state.clip.tracks) {
        Object* o = Target(track.path);
        if (!o) continue;
        UIRect* rect = o->GetComponent<UIRect>();
        switch (track.property) {
            case AnimProperty::PositionX: {
                const float v = Sample(track.keys, time, false);
                if (rect)
                    rect->anchoredPosition.x = v;
                else
                    o->transform.localPosition.x = v;
                break;
            }
            case AnimProperty::PositionY: {
                const float v = Sample(track.keys, time, false);
                if (rect)
                    rect->anchoredPosition.y = v;
                else
                    o->transform.localPosition.y = v;
                break;
            }
            case AnimProperty::Rotation:
                o->transform.localRotation = Sample(track.keys, time, false);
                break;
            case AnimProperty::ScaleX:
                o->transform.localScale.x = Sample(track.keys, time, false);
                break;
            case AnimProperty::ScaleY:
                o->transform.localScale.y = Sample(track.keys, time, false);
                break;
            case AnimProperty::Alpha:
                SetColor(*o, Color{1, 1, 1, Sample(track.keys, time, false)}, true);
                break;
            case AnimProperty::Tint:
                SetColor(*o, SampleColor(track.colors, time), false);
                break;
            case AnimProperty::Active:
                // Stepped, because blending from 1 at 0 s to 0 at 1 s would switch the object off
                // halfway.
                o->SetActive(Sample(track.keys, time, true) > 0.5f);
                break;
            case AnimProperty::Sprite: {
                std::shared_ptr<const Sprite> chosen;
                // The last key reached wins. The !chosen test lets the first key show before its
                // own time: keys at 0.2 and 0.5 sampled at 0.1 give the one at 0.2.
                for (const auto& k : track.sprites)
                    if (k.time <= time || !chosen) chosen = k.sprite;
                if (auto* s = o->GetComponent<SpriteRenderer>()) s->sprite = chosen;
                if (auto* i = o->GetComponent<UIImage>()) i->sprite = chosen;
                break;
            }
        }
    }
}

void Animator::Advance(float seconds) {
    EnsureRunning();
    for (size_t l = 0; l < layers.size(); ++l) {
        Running& r = running_[l];
        if (r.state < 0) continue;
        const AnimState* state = &layers[l].states[static_cast<size_t>(r.state)];
        r.time += seconds;
        const float length = state->clip.length;
        // A zero-length clip never ends, and the test also keeps zero out of fmod.
        if (length > 0 && r.time >= length) {
            if (state->clip.loop) {
                r.time = std::fmod(r.time, length);
            } else if (!state->next.empty()) {
                // Time past the end carries over: 0.6 s into a 0.5 s clip starts the next state at
                // 0.1 s.
                const float over = r.time - length;
                // The end pose goes on first, since the next state may not animate the same
                // properties and they would stop short of their final values.
                Apply(*state, length);
                const auto& states = layers[l].states;
                for (size_t s = 0; s < states.size(); ++s)
                    if (states[s].name == state->next) r = {static_cast<int>(s), over};
                state = &layers[l].states[static_cast<size_t>(r.state)];
            } else {
                r.time = length;
            }
        }
        // Runs even while a finished state holds, so its final values overwrite outside changes on
        // each step.
        Apply(*state, r.time);
    }
}

void Animator::OnAnimationStep() {
    Advance(Time::Delta() * speed);
}

}  // namespace engine
