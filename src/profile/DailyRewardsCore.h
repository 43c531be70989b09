#pragma once
// The generic part of the daily reward keeper: its clock, its initialisation event and the one
// keeper of the process.
//
// The clock `now` is the engine's local clock (the device's, or the one --clock set), read when
// the keeper starts and whenever the application resumes, and advanced by unscaled frame time in
// between. The first keeper created marks its object to survive scene loads and becomes
// instance(); a later one (the copy in a scene loaded again) destroys its own object.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "profile/RewardEvent.h"

namespace vornix {

// A length of time in ticks of 100 ns, the resolution of engine::DateTime.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, engine::DateTime::kTicksPerSecond>>;

// Raised once the keeper has read its clock: (error, errorMessage).
using OnInitialize = RewardEvent<bool, const std::string&>;

// "HH:MM:SS" from the span's hours (0 to 23: whole days are dropped), minutes and seconds.
std::string GetFormattedTime(TimeSpan span);
// The time left as the player reads it: "HH:MM:SS", with the whole days before it when there
// are any ("2 days 06:00:00").
std::string GetCountdownText(TimeSpan span);
// A whole number written with at least two digits, as "07" or "-05".
std::string TwoDigits(int64_t value);

template <class T>
class DailyRewardsCore : public engine::Behaviour<T> {
public:
    bool isSingleton = true;
    std::string errorMessage;
    bool isErrorConnect = false;
    engine::DateTime now;
    OnInitialize onInitialize;
    bool isInitialized = false;

    // The keeper; failing that, the first one in the scene; failing that, a new one on an object
    // of its own.
    static T* instance() {
        if (T* kept = _instance.Get()) return kept;
        if (T* found = engine::Find<T>()) return found;
        return engine::Engine::Current()
            ->CreateObject("DailyRewardsKeeper")
            ->template AddComponent<T>();
    }

    void InitializeDate() {
        now = engine::Time::LocalClock();
        isInitialized = true;
    }
    void RefreshTime() { now = engine::Time::LocalClock(); }
    virtual void TickTime() {
        if (isInitialized) now = now.AddSeconds(engine::Time::UnscaledDelta());
    }
    static std::string GetFormattedTime(TimeSpan span) { return vornix::GetFormattedTime(span); }

    void OnCreate() override {
        engine::Object& owner = this->Owner();
        if (isSingleton) owner.GetEngine()->SurviveLoads(&owner);
        if (T* first = _instance.Get(); first && first != this) {
            owner.GetEngine()->Destroy(&owner);
            return;
        }
        _instance = static_cast<T*>(this);
    }

protected:
    // The keeper of the process; absent until the first one is created.
    static inline engine::Handle<T> _instance;
};

}  // namespace vornix
