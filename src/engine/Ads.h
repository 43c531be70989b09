#pragma once
// The ad service. No ad network is reachable, so this is a local test-mode service: showing an ad
// puts a full-screen placeholder up that the player watches to the end or skips. Callbacks are
// queued and delivered on the engine thread at the start of the next frame; a listener whose
// object has been destroyed receives nothing more.
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdReady(const std::string& /*placement*/) {}
    virtual void OnAdError(const std::string& /*message*/) {}
    virtual void OnAdStart(const std::string& /*placement*/) {}
    virtual void OnAdFinish(const std::string& /*placement*/, ShowResult /*result*/) {}
};

namespace Ads {
constexpr const char* kDefaultPlacement = "video";

// Starts the service. Once started it reports each of `placements` ready to every listener at
// the start of the next frame (and a placement again after each of its ads has ended).
void Initialize(const std::string& gameId, bool testMode,
                std::vector<std::string> placements = {kDefaultPlacement});
bool IsInitialized();
const std::string& GameId();
bool IsTestMode();
bool IsReady(const std::string& placement = kDefaultPlacement);
void Show(const std::string& placement = kDefaultPlacement);

// The listener is a component that also implements AdListener.
void AddListener(Component* component, AdListener* listener);
template <class T>
void AddListener(T* component) {
    AddListener(component, static_cast<AdListener*>(component));
}
void RemoveListener(Component* component);

// The placeholder ad.
bool IsShowing();
const std::string& ShowingPlacement();
// The placeholder's buttons call this: Finished after watching, Skipped when skipped.
void Complete(ShowResult result);
// Headless runs and tests may answer every ad at once.
void SetAutoAnswer(std::optional<ShowResult> result);

// Engine: delivers queued callbacks. Called once per frame.
void Pump();
// Tests: forget everything.
void Reset();
}  // namespace Ads

}  // namespace engine
