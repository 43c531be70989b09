// Engine services: command line, preference store, ads, animator, audio player, UI rectangles.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include <filesystem>

#include "../records/MonoPeer.h"
#include "FaultInjection.h"
#include "engine/AdPlaceholder.h"
#include "engine/Ads.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/AudioPlayer.h"
#include "engine/Backend.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

TEST(CommandLineTest, AcceptsEveryFlagAndRejectsBadOnes) {
    std::string error;
    // Flags with and without a value are mixed, so a flag that took too many or too few arguments
    // would upset the ones after it.
    auto o = ParseCommandLine(
        {"--headless", "--frames", "10",       "--frame-time", "0.05",
         "--scene",    "Level3",   "--seed",   "42",           "--dev",
         "--data-dir", "/tmp/x",   "--script", "s.txt",        "--screenshot",
         "a.png",      "--trace",  "t.jsonl",  "--version",    "--draw-every-frame"},
        &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->dev && o->version && o->drawEveryFrame);
    EXPECT_EQ(o->frames, 10);
    EXPECT_DOUBLE_EQ(o->frameTime, 0.05);
    EXPECT_EQ(o->scene, "Level3");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->trace, "t.jsonl");

    // Missing values, text that does not parse and numbers out of range. 4294967296 is one more
    // than 32 unsigned bits can hold, and 1e-300 is refused as a frame time although it is
    // positive.
    const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                       {"--frames", "0"},
                                                       {"--frames", "ten"},
                                                       {"--frame-time", "-1"},
                                                       {"--frame-time", "1e-300"},
                                                       {"--frame-time", "2"},
                                                       {"--frame-time", "nan"},
                                                       {"--seed", "-3"},
                                                       {"--seed", "4294967296"},
                                                       {"--bogus"},
                                                       {"--scene"},
                                                       {"--trace"},
                                                       {"--trace", ""},
                                                       {"--resolution", "100"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// Any resolution gets a 9:16 frame, the largest inside it: the picture is letterboxed, never
// stretched.
TEST(CommandLineTest, AResolutionOfAnotherShapeGetsTheLargest916FrameInside) {
    struct Case {
        const char* asked;
        int width, height;
    };
    // For 540x1170 the width decides: 540 * 16 / 9 = 960. For 1080x1080 the height does: 1080 * 9
    // / 16 = 607.5 is cut to 607, and the height then follows from that width, 607 * 16 / 9 =
    // 1079.1, cut to 1079.
    for (const Case c : {Case{"540x960", 540, 960}, Case{"540x1170", 540, 960},
                         Case{"1080x1080", 607, 1079}, Case{"720x1280", 720, 1280}}) {
        std::string error;
        const auto options = ParseCommandLine({"--resolution", c.asked}, &error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->width, c.width) << c.asked;
        EXPECT_EQ(options->height, c.height) << c.asked;
    }
}

// Numbers in names compare as numbers: Level2 comes before Level10, which a plain string sort
// would turn round.
TEST(CommandLineTest, AnUnknownSceneListsTheScenesInLevelOrder) {
    AppOptions options;
    options.headless = true;
    options.scene = "Nowhere";
    App app(options, MakeHeadlessBackend());
    for (const char* name : {"Level10", "MainMenu", "Level2", "Level1", "LevelEditor"})
        app.GetEngine().RegisterScene(name, [](Engine&) {});
    std::string error;
    EXPECT_FALSE(app.Start(&error));
    EXPECT_NE(error.find("scenes: Level1 Level2 Level10 LevelEditor MainMenu"), std::string::npos)
        << error;
}

TEST(CommandLineTest, HeadlessScenesAreBuiltKnowingNobodyHearsThem) {
    AppOptions options;
    options.headless = true;
    options.scene = "A";
    App app(options, MakeHeadlessBackend());
    // Empty until the scene's builder runs, so the check below also fails if the builder was not
    // called.
    std::optional<bool> heard;
    app.GetEngine().RegisterScene("A", [&](Engine& e) { heard = e.Audio().Heard(); });
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    EXPECT_EQ(heard, false);
    EXPECT_TRUE(Engine().Audio().Heard());  // an engine of its own, as in tests, is heard
}

TEST(PrefsTest, PersistsStringsAndIntegersAndLeavesADamagedFileAlone) {
    const std::string dir = vornix::testing::FreshTempDir("vornix-prefs");
    Files::SetDataDir(dir);
    // Prefs holds its values in memory for the whole process. Reload makes the next read go to the
    // file, so it has to follow a change of directory, and the reads after it prove what was
    // saved.
    Prefs::Reload();
    EXPECT_TRUE(Prefs::SetInt("LastReward", 3));
    EXPECT_TRUE(Prefs::SetString("LastRewardTime", "2026-12-23"));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("LastReward"), 3);
    EXPECT_EQ(Prefs::GetString("LastRewardTime"), "2026-12-23");
    EXPECT_EQ(Prefs::GetInt("Missing", -1), -1);
    EXPECT_TRUE(Prefs::DeleteKey("LastReward"));
    EXPECT_FALSE(Prefs::HasKey("LastReward"));

    // Each damaged file is kept as it is; changes live in memory and say they were not saved.
    const std::string path = Files::Join(dir, "prefs.json");
    // Nested 100000 deep: a reader that recursed without a limit could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& junk :
         {std::string("{not json"), "{\"a\": " + deep + "}", std::string("{\"a\": 1e400}"),
          std::string("[1]"), std::string("{\"a\": 99999999999}")}) {
        SCOPED_TRACE(junk.substr(0, 20));
        ASSERT_TRUE(Files::WriteAtomic(path, Bytes(junk.begin(), junk.end())));
        Prefs::Reload();
        // Only the last sample counts as readable. Its number does not fit an int, so reading it
        // gives the default, but the file can still take changes. 1e400 overflows a double and
        // makes the whole file count as damaged.
        const bool readable = junk.find("9999") != std::string::npos;
        EXPECT_EQ(Prefs::GetInt("a", -1), -1);  // out of int's range: not ours
        EXPECT_EQ(Prefs::SetInt("DebugTime", 5), readable);
        EXPECT_EQ(Prefs::GetInt("DebugTime"), 5);
        if (!readable) {
            EXPECT_EQ(vornix::testing::ReadBytes(path), Bytes(junk.begin(), junk.end()));
        }
    }
    std::filesystem::remove(path);
    // A directory in the file's place can be neither read nor replaced, so the change reports
    // failure and leaves it standing.
    std::filesystem::create_directory(path);
    Prefs::Reload();
    EXPECT_FALSE(Prefs::SetInt("DebugTime", 5));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The directory goes last, once Files and Prefs have let go of it. Both are shared by the
    // tests, so the next one must not inherit this place.
    Files::ResetDataDir();
    Prefs::Reload();
    std::filesystem::remove_all(dir);
}

// One failing read costs nothing: a later frame reads the file again, and so does a change,
// which goes to the file only once it reads; a removed file takes changes again.
TEST(PrefsTest, PassingReadErrorIsReadAgainAndADamagedFileIsNeverWrittenOver) {
    const std::string dir = vornix::testing::FreshTempDir("vornix-prefs");
    Files::SetDataDir(dir);
    Prefs::Reload();
    ASSERT_TRUE(Prefs::SetInt("LastReward", 3));
    // Without this the reads below could be answered from memory and never meet the fault.
    Prefs::Reload();
    // Needed for its Frame, which is what lets a failed read be tried again.
    Engine game;
    engine::testing::InjectFault(Files::FileOp::Read, EIO, "prefs.json");
    // The default stands in for a value that could not be read. LoadError tells this case from a
    // key that is missing.
    EXPECT_EQ(Prefs::GetInt("LastReward"), 0);
    EXPECT_NE(Prefs::LoadError().find("Input/output error"), std::string::npos);
    // Error 0 takes the fault away, yet the next read still gives the default: the failure is
    // remembered until a frame has passed.
    engine::testing::InjectFault(Files::FileOp::Read, 0);
    EXPECT_EQ(Prefs::GetInt("LastReward"), 0) << "read again in a later frame, not at once";
    game.Frame(0.016);
    EXPECT_EQ(Prefs::GetInt("LastReward"), 3);
    EXPECT_TRUE(Prefs::LoadError().empty());

    const std::string path = Files::Join(dir, "prefs.json");
    // An object broken off inside its first key.
    const Bytes damaged = {'{', '"'};
    vornix::testing::WriteBytes(path, damaged);
    Prefs::Reload();
    // Each frame allows another read, and each change tries too. Neither may replace the damaged
    // bytes, however often they come.
    for (int frame = 0; frame < 5; ++frame) {
        game.Frame(0.016);
        EXPECT_FALSE(Prefs::Apply({{"LastReward", 4}, {"DebugTime", std::monostate{}}}));
    }
    EXPECT_EQ(vornix::testing::ReadBytes(path), damaged);
    // With the file gone nothing is left to preserve, and the change is saved at once, without
    // waiting for a frame.
    std::filesystem::remove(path);
    EXPECT_TRUE(Prefs::SetInt("LastReward", 5));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("LastReward"), 5);
    Files::ResetDataDir();
    Prefs::Reload();
    std::filesystem::remove_all(dir);
}

TEST(PlatformTest, OpensOnlyPlainWebAddressesWithoutAShell) {
    // Static, so that the opener can use it without a capture.
    static std::vector<std::string> opened;
    Platform::SetUrlOpener([](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Platform::OpenUrl("https://example.org/game?id=1"));
    EXPECT_FALSE(Platform::OpenUrl("file:///etc/passwd"));
    // The scheme is accepted, so it is the characters after it that must rule this one out.
    EXPECT_FALSE(Platform::OpenUrl("https://x.org/; rm -rf ~"));
    EXPECT_FALSE(Platform::OpenUrl("javascript:alert(1)"));
    // Refused addresses must not reach the opener at all; returning false is not enough.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game?id=1"}));
    // The opener is shared by the process, so this one is taken out again for the tests that
    // follow.
    Platform::SetUrlOpener(nullptr);
}

TEST(RandomTest, SeedRepeatsAndRangesHoldTheirBounds) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 4));
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 4), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(2, 5);
        // Whole numbers leave out the upper bound, so Range(2, 5) gives 2, 3 or 4, while floats
        // may reach theirs.
        EXPECT_TRUE(v >= 2 && v < 5);
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1 && f <= 1);
        EXPECT_LE(Random::InsideUnitSphere().Length(), 1.0f + 1e-6f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

// Notes each call as text in order of arrival, such as finish:rewardedVideo:2, where the number is
// the result's enum value. As a component it goes away with its object, which the test uses to
// lose a listener in the middle of an ad.
class AdCatcher : public Behaviour<AdCatcher>, public AdListener {
public:
    std::vector<std::string> events;
    void OnAdReady(const std::string& p) override { events.push_back("ready:" + p); }
    void OnAdStart(const std::string& p) override { events.push_back("start:" + p); }
    void OnAdFinish(const std::string& p, ShowResult r) override {
        events.push_back("finish:" + p + ":" + std::to_string(static_cast<int>(r)));
    }
};

TEST(AdsTest, PlaceholderAnswersOnTheEngineThreadAndDestroyedListenersHearNothing) {
    // Ads keeps its state outside the engine, so the test resets it before and after.
    Ads::Reset();
    Engine engine;
    engine.RegisterScene("S", [](Engine& e) { e.CreateObject("Ads"); });
    engine.LoadSceneNow("S");
    Object* holder = engine.FindByName("Ads");
    auto* catcher = holder->AddComponent<AdCatcher>();
    Ads::AddListener(catcher);
    Ads::Initialize("1234567", true);
    engine.Frame(1.0 / 60);
    // Only video is announced at this point, though rewardedVideo can be shown as well.
    EXPECT_EQ(catcher->events, (std::vector<std::string>{"ready:video"}));
    EXPECT_TRUE(Ads::IsReady("rewardedVideo"));

    Ads::Show("rewardedVideo");
    EXPECT_TRUE(Ads::IsShowing());
    engine.Frame(1.0 / 60);
    Object* close = engine.FindByName("AdCloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->GetComponent<Button>()->interactable) << "not before the ad has run";
    // 200 frames of 1/60 s are 3.3 s, enough for the placeholder to run its time and unlock the
    // button.
    for (int i = 0; i < 200; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(close->GetComponent<Button>()->interactable);
    close->GetComponent<Button>()->Click();
    // The click ends the show at once. After the next frame the listener has the finish first,
    // then word that the placement is ready again.
    EXPECT_FALSE(Ads::IsShowing());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(catcher->events.back(), "ready:rewardedVideo");
    EXPECT_EQ(catcher->events[catcher->events.size() - 2], "finish:rewardedVideo:2");

    Ads::Show();
    // The ad is still up when its listener goes. From here on catcher must not be used.
    engine.Destroy(holder);
    engine.Frame(1.0 / 60);
    Ads::Complete(ShowResult::Skipped);
    engine.Frame(1.0 / 60);  // must not reach the destroyed listener
    Ads::Reset();
}

TEST(AnimatorTest, PlaysStatesFollowsNextAndReportsTheRequestedLength) {
    Engine engine;
    Object* o = engine.CreateObject("Player");
    Object* child = engine.CreateObject("Bubble", o);
    auto* anim = o->AddComponent<Animator>();
    AnimState idle{"Idle", {}, ""};
    idle.clip.loop = true;
    idle.clip.length = 1;
    // The third field names the state that follows: when its clip ends, Crash leads back to Idle.
    AnimState crash{"Crash", {}, "Idle"};
    crash.clip.length = 0.5f;
    // This track turns the object itself from 0 to 180 in 0.5 s. The next one acts on the child by
    // name, and its only key, at time 0, switches it off.
    crash.clip.Track({"", AnimProperty::Rotation, {{0, 0}, {0.5f, 180}}});
    crash.clip.Track({"Bubble", AnimProperty::Active, {{0, 0}}});
    anim->AddState(idle);
    anim->AddState(crash);
    engine.Frame(1.0 / 60);
    // The state added first is current without a call to Play.
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->Play("Crash");
    // Play takes effect within the call: the length is that of Crash, not Idle's 1 s, and the key
    // at time 0 is applied before a frame runs.
    EXPECT_FLOAT_EQ(anim->CurrentStateLength(), 0.5f);
    EXPECT_FALSE(child->ActiveSelf());
    anim->Advance(0.25f);
    // Halfway between the keys: 0.25 / 0.5 * 180 = 90.
    EXPECT_NEAR(o->transform.localRotation, 90, 1e-3);
    // 0.25 + 0.3 = 0.55 passes the length of 0.5, so the next state takes over.
    anim->Advance(0.3f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FALSE(anim->Play("Nope"));
}

TEST(AudioPlayerTest, PlayPauseStopAndDisabledPlayersFollowTheirRules) {
    Engine engine;
    Object* o = engine.CreateObject("Music");
    auto* p = o->AddComponent<AudioPlayer>();
    p->clip = std::make_shared<SampleClip>("tone", 44100, 1, std::vector<float>(44100, 0.1f));
    // Set before Play, so playback starts here and not at 0. No frame runs and nothing is mixed
    // until the end of the test, so the time stands still and can be compared exactly.
    p->SetTime(0.25);
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.25);
    p->Pause();
    EXPECT_FALSE(p->IsPlaying());
    p->Resume();
    EXPECT_TRUE(p->IsPlaying());
    // Disabled while playing: silent, and back where it was when enabled again.
    p->SetEnabled(false);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_FALSE(p->IsPlaying()) << "a disabled player ignores play";
    // Enabling resumes by itself, because the player was playing when it was disabled; the ignored
    // Play has no part in it.
    p->SetEnabled(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.25);
    // Unlike Pause, this goes back to the start.
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.0);
    // A non-looping clip ends by itself as the mixer runs.
    p->Play();
    // Two seconds of stereo, for a clip that lasts one.
    std::vector<float> out(2 * 44100 * 2);
    engine.Audio().Mix(out.data(), 44100 * 2);
    EXPECT_FALSE(p->IsPlaying());
}

TEST(UIRectTest, AnchorsPivotScaleAndResizingKeepTheirMeaning) {
    Engine engine;
    Object* panel = engine.CreateObject("Panel");
    auto* pr = panel->AddComponent<UIRect>();
    pr->Fill(40, 100, 40, 100);  // 1000 x 1720 centred
    Object* bar = engine.CreateObject("Bar", panel);
    auto* br = bar->AddComponent<UIRect>();
    // The anchors span the panel's width, so sizeDelta.x is added to it: 1000 - 100 = 900. They
    // have no height between them, so 80 is the height itself.
    br->anchorMin = {0, 1};
    br->anchorMax = {1, 1};
    br->pivot = {0.5f, 1};
    br->sizeDelta = {-100, 80};
    Rect r = br->CanvasRect();
    EXPECT_FLOAT_EQ(r.w, 900);
    // Y grows upwards. The panel's top is at 100 + 1720 = 1820, and the bar hangs from it by the
    // pivot at its own top.
    EXPECT_FLOAT_EQ(r.y + r.h, 1820);
    // Takes the wanted width, not a delta: with 1000 between the anchors, sizeDelta.x has to
    // become -500.
    br->SetSizeWithCurrentAnchors(Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(br->CanvasRect().w, 500);
    // The parent's scale halves the bar from 500 to 250. The panel shrinks about its centre, so
    // the bar stays centred at 1080 / 2 = 540.
    panel->transform.localScale = {0.5f, 0.5f};
    r = br->CanvasRect();
    EXPECT_FLOAT_EQ(r.w, 250);
    EXPECT_FLOAT_EQ(r.Centre().x, 540);
}

}  // namespace
