/*
 * Keeps the ad service's state in one static object and turns each event into a queued call on the
 * listeners. Show and Complete bracket an ad through the showing flag, and post start, finish and
 * ready in that order. Nothing reaches a listener until Pump runs, so callers of Show or Complete
 * never get a callback from inside their own call.
 */
#include "engine/Ads.h"

#include <functional>
#include <vector>

#include "engine/AdPlaceholder.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::Ads {
namespace {

struct Entry {
    // The listener pointer is used only after this handle shows that the owner still exists.
    Handle<Component> owner;
    AdListener* listener;
};

struct AdState {
    bool initialized = false;
    bool testMode = true;
    std::string gameId;
    std::vector<std::string> placements;
    bool readyAnnounced = false;
    bool showing = false;
    std::string placement;
    std::optional<ShowResult> autoAnswer;
    std::vector<Entry> listeners;
    std::vector<std::function<void(AdListener&)>> queue;
};

AdState& State() {
    static AdState state;
    return state;
}

void Post(std::function<void(AdListener&)> call) {
    State().queue.push_back(std::move(call));
}

}  // namespace

void Initialize(const std::string& gameId, bool testMode, std::vector<std::string> placements) {
    AdState& s = State();
    // A repeated call changes nothing: the first game id, mode and placements stay.
    if (s.initialized) return;
    s.initialized = true;
    s.gameId = gameId;
    s.testMode = testMode;
    s.placements = std::move(placements);
    Log::Info("Ads: test-mode service started for game " + gameId +
              (testMode ? " (test ads)" : " (no network: test ads only)"));
}

bool IsInitialized() {
    return State().initialized;
}
const std::string& GameId() {
    return State().gameId;
}
bool IsTestMode() {
    return State().testMode;
}

bool IsReady(const std::string&) {
    return State().initialized && !State().showing;
}

void Show(const std::string& placement) {
    AdState& s = State();
    if (!s.initialized) {
        Post([](AdListener& l) { l.OnAdError("Ads are not initialised"); });
        return;
    }
    if (s.showing) return;
    s.showing = true;
    s.placement = placement;
    Post([placement](AdListener& l) { l.OnAdStart(placement); });
    // An automatic answer completes the ad within this call, without an overlay. Complete ignores
    // calls while nothing is showing, so the flag has to be set before this point.
    if (s.autoAnswer)
        Complete(*s.autoAnswer);
    else if (Engine* e = Engine::Current())
        AdPlaceholder::Open(*e, placement);
}

void AddListener(Component* component, AdListener* listener) {
    State().listeners.push_back({Handle<Component>(component), listener});
}

void RemoveListener(Component* component) {
    auto& list = State().listeners;
    // Entries whose owner is already gone are dropped along the way.
    std::erase_if(list, [&](const Entry& e) { return e.owner.Get() == component || !e.owner; });
}

bool IsShowing() {
    return State().showing;
}
const std::string& ShowingPlacement() {
    return State().placement;
}

void Complete(ShowResult result) {
    AdState& s = State();
    // Only the first answer to an ad counts, which gives one finish per ad.
    if (!s.showing) return;
    s.showing = false;
    if (Engine* e = Engine::Current()) AdPlaceholder::Close(*e);
    const std::string placement = s.placement;
    Post([placement, result](AdListener& l) { l.OnAdFinish(placement, result); });
    Post([placement](AdListener& l) { l.OnAdReady(placement); });
}

void SetAutoAnswer(std::optional<ShowResult> result) {
    State().autoAnswer = result;
}

void Pump() {
    AdState& s = State();
    // Announcing here rather than in Initialize lets listeners added before the first Pump hear it
    // too.
    if (s.initialized && !s.readyAnnounced) {
        s.readyAnnounced = true;
        for (const std::string& placement : s.placements)
            Post([placement](AdListener& l) { l.OnAdReady(placement); });
    }
    if (s.queue.empty()) return;
    std::vector<std::function<void(AdListener&)>> calls;
    // Taking the queue out first means calls posted by a callback wait for the next Pump, and the
    // loop never walks a vector that is growing.
    calls.swap(s.queue);
    std::erase_if(s.listeners, [](const Entry& e) { return !e.owner; });
    for (auto& call : calls) {
        auto listeners = s.listeners;  // a callback may add or remove listeners
        // The owner is checked again before each call, as an earlier callback may have destroyed
        // it.
        for (const Entry& e : listeners)
            if (e.owner) call(*e.listener);
    }
}

void Reset() {
    State() = AdState{};
}

}  // namespace engine::Ads
