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
#include "editor/LevelFile.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "scenes/Scenes.h"
#include "traffic/Schedule.h"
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
            // At the hit itself, not when its panel comes in after the crash moment.
            if (menu->Crashed()) {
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

// Plays the level with the car out of everyone's way and records, frame by frame, which lanes
// are blocked at the player's row, where each pickup is and what became of each police car.
class Surveyor {
public:
    explicit Surveyor(engine::Engine& engine) : engine_(engine) {}

    LevelSurvey Play(int32_t level, const LevelDefinition& definition) {
        LevelSurvey survey;
        if (!engine_.LoadSceneNow("Level" + std::to_string(level))) return survey;
        engine_.Frame(kFrame);
        engine::Handle<World> world = engine_.Find<World>();
        engine::Handle<engine::Object> car = engine_.FindByName("Player");
        if (!world || !car) return survey;
        auto* carBox = car->GetComponent<engine::BoxCollider>();
        if (!carBox) return survey;
        survey.Started = true;
        if (const engine::Camera* camera = engine::Camera::Main())
            cameraSize_ = camera->orthographicSize;
        world->StartButton();
        carBox->SetEnabled(false);
        const float half = 0.5f * carBox->size.y;

        // Pickups and police cars come in the order of their rows.
        std::vector<SpawnPickupRecord> pickupRows = definition.Pickups;
        SortBySpawnTime(pickupRows);
        std::vector<float> policeTimes;
        for (const auto& row : definition.Police) policeTimes.push_back(row.Row.SpawnTime);
        std::stable_sort(policeTimes.begin(), policeTimes.end());

        const float scale = GameModes::Get(SettingsSystem::Instance().GameMode).TimeMultiplier;
        const int limit = static_cast<int>((world->LevelTime / scale + 1.0f) / kFrame);
        for (int frame = 0; frame < limit && world && car; ++frame) {
            const float carY = car->transform.Position().y + carBox->offset.y;
            const float top = carY + half;
            const float bottom = carY - half;
            std::vector<bool> blocked(world->Lanes.size(), false);
            for (const char* tag : {"Enemy", "Police", "Obstacle"})
                for (engine::Object* o : engine_.FindAllByTag(tag)) {
                    const auto* box = o->GetComponent<engine::BoxCollider>();
                    if (!box || !box->IsEnabled()) continue;
                    const float y = o->transform.Position().y + box->offset.y;
                    if (y - 0.5f * box->size.y >= top || y + 0.5f * box->size.y <= bottom) continue;
                    ForLanes(*world, o->transform.Position().x, 0.5f * box->size.x,
                             [&](size_t lane) { blocked[lane] = true; });
                }
            // A gone object's address may come back with the next one.
            for (auto it = pickups_.begin(); it != pickups_.end();) {
                if (it->second.object) {
                    ++it;
                    continue;
                }
                finished_.push_back(std::move(it->second));
                it = pickups_.erase(it);
            }
            for (engine::Object* o : engine_.FindAllByTag("Pickup")) {
                auto found = pickups_.find(o);
                if (found == pickups_.end())
                    found = pickups_.emplace(o, Seen{o, pickupsSeen_++}).first;
                Seen& p = found->second;
                const auto* box = o->GetComponent<engine::BoxCollider>();
                if (!box) continue;
                const float y = o->transform.Position().y + box->offset.y;
                const float h = 0.5f * box->size.y;
                const int lane = LaneOf(*world, *o);
                if (lane < 0) continue;
                const bool contact = y - h < top && y + h > bottom;
                if (y + h < bottom && !contact) p.passed = true;
                if (!p.passed) {
                    p.frames.push_back({blocked[static_cast<size_t>(lane)], contact});
                    p.lane = lane;
                }
                if (y - h < cameraSize_ && y + h > -cameraSize_) {
                    ++p.onScreen;
                    if (Covered(*o, y, h)) ++p.covered;
                }
            }
            for (engine::Object* o : engine_.FindAllByTag("Police")) {
                auto found = police_.find(o);
                if (found == police_.end())
                    found = police_.emplace(o, Seen{o, policeSeen_++}).first;
                const auto* box = o->GetComponent<engine::BoxCollider>();
                if (box && o->transform.Position().y + box->offset.y + 0.5f * box->size.y >= bottom)
                    found->second.passed = true;
            }
            for (auto it = police_.begin(); it != police_.end();) {
                if (it->second.object) {
                    ++it;
                    continue;
                }
                if (!it->second.passed && it->second.index < policeTimes.size())
                    survey.PoliceGoneEarly.push_back(policeTimes[it->second.index]);
                it = police_.erase(it);
            }
            engine_.Frame(kFrame);
        }
        for (auto& [object, p] : pickups_) finished_.push_back(std::move(p));
        for (const Seen& p : finished_) {
            if (p.index >= pickupRows.size()) continue;
            PickupWindow w;
            w.Time = pickupRows[p.index].SpawnTime;
            w.Lane = pickupRows[p.index].Lane;
            w.Type = pickupRows[p.index].PickupType;
            w.Window = static_cast<float>(LongestReach(p.frames) * kFrame);
            w.Covered =
                p.onScreen > 0 ? static_cast<float>(p.covered) / static_cast<float>(p.onScreen) : 0;
            survey.Pickups.push_back(w);
        }
        std::sort(survey.Pickups.begin(), survey.Pickups.end(),
                  [](const PickupWindow& a, const PickupWindow& b) { return a.Time < b.Time; });
        std::sort(survey.PoliceGoneEarly.begin(), survey.PoliceGoneEarly.end());
        return survey;
    }

private:
    struct Frame {
        bool blocked = false;
        bool contact = false;
    };
    struct Seen {
        engine::Handle<engine::Object> object;
        size_t index = 0;
        bool passed = false;  // pickups: past the player's row; police: reached it
        int lane = -1;
        std::vector<Frame> frames;
        int onScreen = 0;
        int covered = 0;
    };

    template <class Visit>
    static void ForLanes(const World& world, float x, float halfWidth, Visit visit) {
        for (size_t i = 0; i < world.Lanes.size(); ++i) {
            const engine::Object* lane = world.Lanes[i].Get();
            if (lane && std::fabs(lane->transform.Position().x - x) < halfWidth + kCarHalfWidth)
                visit(i);
        }
    }

    static int LaneOf(const World& world, const engine::Object& o) {
        for (size_t i = 0; i < world.Lanes.size(); ++i)
            if (world.Lanes[i].Get() == o.Parent()) return static_cast<int>(i);
        return -1;
    }

    bool Covered(const engine::Object& pickup, float y, float h) const {
        for (engine::Object* o : engine_.FindAllByTag("Enemy")) {
            if (o->Parent() != pickup.Parent()) continue;
            const auto* box = o->GetComponent<engine::BoxCollider>();
            if (!box || !box->IsEnabled()) continue;
            const float ey = o->transform.Position().y + box->offset.y;
            if (ey - 0.5f * box->size.y < y + h && ey + 0.5f * box->size.y > y - h) return true;
        }
        return false;
    }

    // The longest run of free frames that holds a frame of contact.
    static int64_t LongestReach(const std::vector<Frame>& frames) {
        int64_t best = 0;
        int64_t run = 0;
        bool touches = false;
        for (const Frame& f : frames) {
            if (f.blocked) {
                run = 0;
                touches = false;
                continue;
            }
            ++run;
            touches = touches || f.contact;
            if (touches) best = std::max(best, run);
        }
        return best;
    }

    static constexpr float kCarHalfWidth = 0.75f;

    engine::Engine& engine_;
    float cameraSize_ = 10;
    std::map<const engine::Object*, Seen> pickups_;
    std::map<const engine::Object*, Seen> police_;
    std::vector<Seen> finished_;
    size_t pickupsSeen_ = 0;
    size_t policeSeen_ = 0;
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

LevelSurvey LevelSolver::Survey(int32_t level, GameModeId mode) const {
    engine::ContentCheck check;
    const auto definition = LoadLevelDefinition(level, check);
    if (!definition || !check.Ok()) return {};
    PrepareProcess(mode);
    engine::Engine engine;
    RegisterScenes(engine);
    Surveyor surveyor(engine);
    return surveyor.Play(level, *definition);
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
        const double thousandths =
            std::round(1000.0 * kQuickReaction) + std::round(1000.0 * kReactionStep) * step;
        return static_cast<float>(thousandths / 1000.0);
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
