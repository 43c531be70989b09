#pragma once
// The full-screen placeholder the test-mode ad service shows instead of a real ad: a dark screen,
// a countdown, "Skip" until the countdown has run and "Close" from then on (watched to the end).
#include "engine/Component.h"

namespace engine {

class Engine;
class Label;
class Button;

class AdPlaceholder : public Behaviour<AdPlaceholder> {
public:
    static constexpr float kLength = 3.0f;  // seconds of real time before it counts as watched

    // Puts the placeholder up over everything (it survives scene loads until answered).
    static void Open(Engine& engine, const std::string& placement);
    static void Close(Engine& engine);

    void OnFrame() override;
    void Skip();
    void Watched();

    Handle<Label> countdown;
    Handle<Button> closeButton;
    Handle<Button> skipButton;
    bool rewarded = false;  // a rewarded video counts down to its reward, other ads to their end

private:
    float elapsed_ = 0;
};

}  // namespace engine
