#include "tools/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "core/SettingsSystem.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "scenes/LevelFile.h"
#include "scenes/Scenes.h"
#include "world/PauseMenu.h"
#include "world/PlayerControls.h"
#include "world/PlayerStaticData.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr uint32_t kSeed = 20261224;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// How the driver drives (all in real seconds).
constexpr float kThreatHorizon = 0.9f;  // a car this close in the own lane is dodged
// A police car from behind is let come close: it follows each lane change after its delay, so an
// early swerve only brings it back alongside.
constexpr float kPoliceHorizon = 0.3f;
constexpr float kEnterGap = 0.12f;    // a lane is entered only with this much room
constexpr float kMoveGap = 0.1f;      // two taps are at least this far apart
constexpr float kBetter = 0.15f;      // a move must win at least this much room
constexpr int kWaitFrames = 4;        // choosing to wait holds the next choice this long
constexpr float kPickupReach = 1.6f;  // pickups this close in a free neighbouring lane tempt
constexpr float kPad = 0.1f;          // world units of clearance around the player's box

// One choice the driver made: which of its options it took.
struct Choice {
    int32_t option = 0;
    int32_t count = 0;
};

// A hazard or pickup the driver keeps an eye on.
struct Track {
    engine::Handle<engine::Object> object;
    double seen = -1;  // real time it came into view (or jumped lanes)
    float y = 0;
    float velocity = 0;  // world units per real second, up is positive
    bool hasVelocity = false;
    engine::Handle<engine::Object> parent;  // its lane
};

struct RunResult {
    bool started = false;
    bool completed = false;
    bool exhausted = false;  // a choice did not repeat: the run is not deterministic
    float crashTime = -1;
    int64_t frames = 0;  // frames played
    int32_t moves = 0;
    float shortestMargin = kInfinity;
};

void PrepareProcess(GameModeId mode) {
    SceneRestartParams::ResetParams();
    PlayerStaticData::BubbleUnlocked = false;
    PauseMenu::IsPaused = false;
    SettingsData& settings = SettingsSystem::Instance();
    settings.GameMode = mode;
    settings.MusicEnabled = false;
    settings.SoundsEnabled = false;
    SaveSystem::Instance().ShieldPurchased = false;
    engine::Random::Seed(kSeed);
}

class Driver {
public:
    Driver(engine::Engine& engine, std::vector<Choice>& choices, bool standStill, float reaction)
        : engine_(engine), choices_(choices), standStill_(standStill), reaction_(reaction) {}

    RunResult Play(int32_t level) {
        RunResult result;
        if (!engine_.LoadSceneNow(LevelSceneName(level))) return result;
        engine_.Frame(kFrame);
        const engine::Handle<PauseMenu> menu = engine_.Find<PauseMenu>();
        world_ = engine_.Find<World>();
        controls_ = engine_.Find<PlayerControls>();
        car_ = engine_.FindByName("Player");
        if (!world_ || !menu || !controls_ || !car_) return result;
        result.started = true;
        if (const engine::Camera* camera = engine::Camera::Main())
            cameraSize_ = camera->orthographicSize;
        world_->StartButton();

        const float scale = GameModes::Get(SettingsSystem::Instance().GameMode).TimeMultiplier;
        const int limit = static_cast<int>((world_->LevelTime / scale + 10.0f) / kFrame);
        double elapsedScaled = 0;
        for (frame_ = 0; frame_ < limit; ++frame_, ++result.frames) {
            now_ = static_cast<double>(frame_) * kFrame;
            Observe();
            if (!standStill_ && !Decide(result)) {
                result.exhausted = true;
                return result;
            }
            engine_.Frame(kFrame);
            elapsedScaled += engine_.Time().frameDelta;
            if (!menu || !world_ || !controls_ || !car_) return result;  // the scene went away
            if (menu->GameOverMenuUi && menu->GameOverMenuUi->ActiveSelf()) {
                result.crashTime = static_cast<float>(elapsedScaled);
                return result;
            }
            if (menu->LevelCompletedMenuUi && menu->LevelCompletedMenuUi->ActiveSelf()) {
                result.completed = true;
                return result;
            }
        }
        return result;
    }

private:
    // Every lane whose car the object would touch; an obstacle between two lanes blocks both.
    template <class Visit>
    void ForLanesOf(float x, float halfWidth, Visit visit) const {
        for (size_t i = 0; i < world_->Lanes.size(); ++i) {
            const engine::Object* lane = world_->Lanes[i].Get();
            if (lane && std::fabs(lane->transform.Position().x - x) < halfWidth + kCarHalfWidth)
                visit(i);
        }
    }

    void Observe() {
        for (auto it = tracks_.begin(); it != tracks_.end();)
            it = it->second.object ? std::next(it) : tracks_.erase(it);
        for (const char* tag : {"Enemy", "Police", "Obstacle", "Pickup"}) {
            for (engine::Object* o : engine_.FindAllByTag(tag)) {
                const auto* box = o->GetComponent<engine::BoxCollider>();
                if (!box || !box->IsEnabled()) continue;
                const float y = o->transform.Position().y + box->offset.y;
                const float half = 0.5f * box->size.y;
                const bool inView = y - half < cameraSize_ && y + half > -cameraSize_;
                auto found = tracks_.find(o);
                if (found == tracks_.end()) {
                    if (!inView) continue;
                    found = tracks_.emplace(o, Track{o, now_, y, 0, false, o->Parent()}).first;
                    continue;
                }
                Track& t = found->second;
                t.velocity = static_cast<float>((y - t.y) / kFrame);
                t.hasVelocity = true;
                t.y = y;
                if (!(t.parent == o->Parent())) {
                    // A jump into another lane is news that takes a reaction to see.
                    t.parent = o->Parent();
                    t.seen = now_;
                }
            }
        }
    }

    // Real seconds until something in `lane` reaches the car (0 while alongside), over what the
    // driver has seen; `pickups` looks at pickups instead of hazards.
    // `late` counts police cars from behind as further away by the difference of the horizons.
    std::vector<float> TimeToContact(bool pickups, bool late = false) const {
        std::vector<float> lanes(world_->Lanes.size(), kInfinity);
        const float carY = car_->transform.Position().y;
        const float top = carY + kCarHalfHeight + kPad;
        const float bottom = carY - kCarHalfHeight - kPad;
        for (const auto& [object, t] : tracks_) {
            if (now_ - t.seen < reaction_ || !t.hasVelocity) continue;
            if ((object->tag == "Pickup") != pickups) continue;
            const auto* box = object->GetComponent<engine::BoxCollider>();
            if (!box || !box->IsEnabled()) continue;
            const float half = 0.5f * box->size.y;
            float ttc = kInfinity;
            if (t.y - half < top && t.y + half > bottom)
                ttc = 0;
            else if (t.y - half >= top && t.velocity < -1e-3f)
                ttc = (t.y - half - top) / -t.velocity;
            else if (t.y + half <= bottom && t.velocity > 1e-3f)
                ttc = (bottom - (t.y + half)) / t.velocity;
            if (late && t.velocity > 0 && ttc > 0) ttc += kThreatHorizon - kPoliceHorizon;
            ForLanesOf(object->transform.Position().x, 0.5f * box->size.x,
                       [&](size_t lane) { lanes[lane] = std::min(lanes[lane], ttc); });
        }
        return lanes;
    }

    // The next choice among `count` options: replayed while the recorded ones last, then the
    // first option. False when a replay meets a different number of options than recorded.
    std::optional<int32_t> Choose(int32_t count) {
        if (next_ < choices_.size()) {
            const Choice c = choices_[next_++];
            if (c.count != count) return std::nullopt;
            return c.option;
        }
        choices_.push_back({0, count});
        ++next_;
        return 0;
    }

    void Move(int direction, RunResult& result, float margin) {
        if (direction < 0)
            controls_->MoveLeft();
        else
            controls_->MoveRight();
        ++result.moves;
        lastMove_ = now_;
        if (margin < result.shortestMargin) result.shortestMargin = margin;
    }

    bool Decide(RunResult& result) {
        if (!controls_->Enabled || frame_ < holdUntil_ || now_ - lastMove_ < kMoveGap) return true;
        const std::vector<float> hazards = TimeToContact(false);
        const int lane = controls_->CurrentLaneId;
        const int lanes = static_cast<int>(hazards.size());
        auto value = [&](int from, int direction) {
            // The room a move gives: the neighbour's, or a lane beyond it that it leads to.
            float best = 0;
            for (int i = from + direction; i >= 0 && i < lanes; i += direction) {
                const float room = hazards[static_cast<size_t>(i)];
                if (room < kEnterGap) break;
                best = std::max(best, i == from + direction ? room : 0.9f * room);
            }
            return best;
        };

        const float own = hazards[static_cast<size_t>(lane)];
        // Only a police car from behind makes the two differ: it is let come close, but the
        // search may still swerve early.
        const bool urgent = TimeToContact(false, true)[static_cast<size_t>(lane)] < kThreatHorizon;
        const bool early = !urgent && own < kThreatHorizon;
        if (urgent || early) {
            struct Option {
                int direction;
                float room;
            };
            std::vector<Option> options;
            for (int direction : {-1, 1}) {
                const int to = lane + direction;
                if (to < 0 || to >= lanes || hazards[static_cast<size_t>(to)] < kEnterGap) continue;
                // A lane no roomier than this one only spends a move.
                const float room = value(lane, direction);
                if (room > own + kBetter) options.push_back({direction, room});
            }
            if (options.empty()) return true;  // nowhere to go: wait
            std::stable_sort(options.begin(), options.end(),
                             [](const Option& a, const Option& b) { return a.room > b.room; });
            // The last option waits; an early threat tries waiting first.
            const auto count = static_cast<int32_t>(options.size()) + 1;
            const auto pick = Choose(count);
            if (!pick) return false;
            const int32_t option = early ? (*pick + count - 1) % count : *pick;
            if (option == count - 1) {
                holdUntil_ = frame_ + kWaitFrames;
                return true;
            }
            Move(options[static_cast<size_t>(option)].direction, result, own);
            return true;
        }

        // Nothing to dodge: a pickup close by in a free neighbouring lane may be worth a move.
        const std::vector<float> pickups = TimeToContact(true);
        for (int direction : {-1, 1}) {
            const int to = lane + direction;
            if (to < 0 || to >= lanes) continue;
            const float reach = pickups[static_cast<size_t>(to)];
            if (reach < 0.3f || reach > kPickupReach) continue;
            if (hazards[static_cast<size_t>(to)] < reach + kThreatHorizon) continue;
            const auto pick = Choose(2);
            if (!pick) return false;
            if (*pick == 0) Move(direction, result, kInfinity);
            holdUntil_ = frame_ + static_cast<int>(reach / kFrame);
            return true;
        }
        return true;
    }

    static constexpr float kCarHalfWidth = 0.75f;
    static constexpr float kCarHalfHeight = 1.5f;

    engine::Engine& engine_;
    std::vector<Choice>& choices_;
    size_t next_ = 0;
    bool standStill_;
    float reaction_;
    engine::Handle<World> world_;
    engine::Handle<PlayerControls> controls_;
    engine::Handle<engine::Object> car_;
    float cameraSize_ = 10;
    // Keyed by address for lookup only; a track whose object has gone is dropped first thing.
    std::map<const engine::Object*, Track> tracks_;
    int frame_ = 0;
    int holdUntil_ = 0;
    double now_ = 0;
    double lastMove_ = -1;
};

RunResult PlayOnce(int32_t level, GameModeId mode, std::vector<Choice>& choices, bool standStill,
                   float reaction) {
    PrepareProcess(mode);
    engine::Engine engine;
    RegisterScenes(engine);
    Driver driver(engine, choices, standStill, reaction);
    return driver.Play(level);
}

LevelVerdict Describe(int32_t level, GameModeId mode) {
    LevelVerdict v;
    v.Level = level;
    v.Mode = mode;
    engine::ContentCheck check;
    if (const auto file = LoadLevelDefinition(level, check); file && file->LevelTime > 0) {
        const float cars = static_cast<float>(file->Enemies.size() + file->Police.size());
        v.RealSeconds = file->LevelTime / GameModes::Get(mode).TimeMultiplier;
        v.CarsPerSecond = cars / v.RealSeconds;
    }
    return v;
}

void Fill(LevelVerdict& v, const RunResult& r) {
    v.Started = r.started;
    v.Completed = r.completed;
    v.Moves = r.moves;
    v.ShortestMargin = r.shortestMargin;
    v.CrashTime = r.crashTime;
}

}  // namespace

LevelVerdict LevelSolver::Solve(int32_t level, GameModeId mode) const {
    LevelVerdict verdict = Describe(level, mode);
    std::vector<Choice> choices;
    float lastCrash = -1;
    // Every retry replays the level from its start, so the search is capped by frames played.
    const double budget = MaxPlays * std::max(verdict.RealSeconds, 1.0f) / kFrame;
    int64_t played = 0;
    while (verdict.Runs < MaxRuns && static_cast<double>(played) < budget) {
        const RunResult r = PlayOnce(level, mode, choices, false, ReactionSeconds);
        ++verdict.Runs;
        played += r.frames;
        if (r.crashTime >= 0) lastCrash = r.crashTime;
        Fill(verdict, r);
        if (!r.started || r.completed || r.exhausted) break;
        // Back to the latest choice with an option left untried.
        while (!choices.empty() && choices.back().option + 1 >= choices.back().count)
            choices.pop_back();
        if (choices.empty()) break;
        ++choices.back().option;
    }
    verdict.CrashTime = verdict.Completed ? -1 : lastCrash;
    return verdict;
}

LevelVerdict LevelSolver::StandStill(int32_t level, GameModeId mode) const {
    LevelVerdict verdict = Describe(level, mode);
    std::vector<Choice> none;
    Fill(verdict, PlayOnce(level, mode, none, true, ReactionSeconds));
    verdict.Runs = 1;
    return verdict;
}

float LevelSolver::SlowestReaction(int32_t level, GameModeId mode) const {
    LevelSolver probe = *this;
    const auto steps =
        static_cast<int>(std::lround((kSlowestReaction - kQuickReaction) / kReactionStep));
    // The decimal itself, as --reaction reads it: adding up float steps can cost a frame.
    auto reaction = [&](int step) {
        const double hundredths =
            std::round(100.0 * kQuickReaction) + std::round(100.0 * kReactionStep) * step;
        return static_cast<float>(hundredths / 100.0);
    };
    auto completes = [&](int step) {
        probe.ReactionSeconds = reaction(step);
        return probe.Solve(level, mode).Completed;
    };
    if (!completes(0)) return -1;
    if (completes(steps)) return reaction(steps);
    // Step `done` completes, step `fails` does not.
    int done = 0;
    int fails = steps;
    while (fails - done > 1) {
        const int middle = (done + fails) / 2;
        (completes(middle) ? done : fails) = middle;
    }
    return reaction(done);
}

}  // namespace vornix
