// The audio manager in real scenes: survival and duplicates, the music rules, the switches.
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include "../records/TempDataDir.h"
#include "audio/SoundSynth.h"
#include "core/ClipNames.h"
#include "core/SettingsSystem.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace vornix {
namespace {

using engine::AudioPlayer;
using engine::LogLevel;

// A constant level is enough, as the tests look at players and times, not at the sound. The length
// is cut to whole samples: 0.5 s gives 22050.
std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, double seconds) {
    const int frames = static_cast<int>(seconds * 44100);
    return std::make_shared<engine::SampleClip>(
        name, 44100, 1, std::vector<float>(static_cast<size_t>(frames), 0.25f));
}

Sound Entry(const std::string& name, double seconds, bool loop = false) {
    Sound s;
    s.Name = name;
    s.Clip = Tone(name, seconds);
    s.Loop = loop;
    return s;
}

class AudioManagerTest : public testing::TempDataDir {
protected:
    void SetUp() override {
        TempDataDir::SetUp();
        // Each scene carries a manager, as every scene of the game may.
        for (const char* scene : {"First", "Second"}) {
            // Runs at each load of the scene, not here. It keeps the pointer to the name, which
            // stays valid because it points to a string literal.
            engine.RegisterScene(scene, [this, scene](engine::Engine& e) {
                // The object's name tells which scene a surviving manager came from: "AudioFirst"
                // or "AudioSecond".
                engine::Object* o = e.CreateObject(std::string("Audio") + scene);
                auto* m = o->AddComponent<AudioManager>();
                // Two sounds and three tracks on purpose: the tests of missing names and of the
                // content check need the others to be absent.
                m->Sounds = {Entry(ClipNames::CASH_SOUND, 0.5), Entry("Crash", 0.5)};
                m->Musics = {Entry("MainMenuTheme", 30, true), Entry("Level1", 30, true),
                             Entry("PoliceLevel1", 30, true)};
                for (Sound& s : m->Musics) s.Volume = 0.5f;
            });
        }
    }

    // Frames of 1/60 s with the sound mixed, as a device would pull it.
    void Run(int frames) {
        // 735 frames are 1/60 s at 44100 a second, with two channels each. Mixing that much per
        // frame keeps track time in step with game time, so Run(60) plays one second.
        std::vector<float> buffer(735 * 2);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0 / 60);
            engine.Audio().Mix(buffer.data(), 735);
        }
    }
    // Loads the scene and runs one frame so that the manager is ready. The result is the current
    // instance, which after an earlier load need not be the one this scene made.
    AudioManager& Start(const char* scene = "First") {
        engine.LoadSceneNow(scene);
        Run(1);
        return *AudioManager::Instance();
    }
    // Dereferences the lookup, so ask only for tracks the loaded manager has an entry for.
    AudioPlayer& Track(MusicNames m) { return *AudioManager::Instance()->MusicPlayer(m); }

    engine::Engine engine;
};

TEST_F(AudioManagerTest, FirstManagerSurvivesLoadsAndLaterOnesDestroyThemselves) {
    AudioManager& first = Start("First");
    ASSERT_EQ(first.Owner().name, "AudioFirst");
    EXPECT_TRUE(first.Owner().SurvivesLoads());
    ASSERT_NE(first.SoundPlayer("Crash"), nullptr);

    engine.LoadSceneNow("Second");
    Run(1);
    // Compares addresses: it must be the same manager, not an equal one built anew.
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_EQ(engine.FindByName("AudioSecond"), nullptr);
    EXPECT_EQ(engine.FindAll<AudioManager>().size(), 1u);

    // Reloading the scene that made the first manager makes another duplicate, not a second one.
    engine.LoadSceneNow("First");
    // The duplicate needs no help to go; the one frame is enough for it to be gone from the search
    // below.
    Run(1);
    EXPECT_EQ(engine.FindAll<AudioManager>().size(), 1u);

    first.PlaySound("Crash");
    EXPECT_TRUE(first.SoundPlayer("Crash")->IsPlaying());
    // The players belong to the manager's own object.
    EXPECT_EQ(&first.SoundPlayer("Crash")->Owner(), &first.Owner());
}

TEST_F(AudioManagerTest, PlayMusicKeepsARunningTrackAndReplacesAnother) {
    AudioManager& m = Start();
    m.PlayMusic(MusicNames::MainMenuTheme);
    Run(60);
    EXPECT_TRUE(Track(MusicNames::MainMenuTheme).IsPlaying());

    m.PlayMusic(MusicNames::Level1, 12);
    EXPECT_FALSE(Track(MusicNames::MainMenuTheme).IsPlaying());
    EXPECT_TRUE(Track(MusicNames::Level1).IsPlaying());
    EXPECT_NEAR(Track(MusicNames::Level1).GetTime(), 12.0, 1e-6);
    Run(30);
    const double at = Track(MusicNames::Level1).GetTime();
    // 30 frames add 0.5 s to the start at 12. The tolerance of 0.02 is a little over one frame of
    // 1/60 s.
    EXPECT_NEAR(at, 12.5, 0.02);

    // Asking again for the playing track neither restarts nor seeks it.
    m.PlayMusic(MusicNames::Level1, 3);
    EXPECT_TRUE(Track(MusicNames::Level1).IsPlaying());
    // No frame runs between the two readings, so the time must match exactly; a seek would show as
    // 3.
    EXPECT_DOUBLE_EQ(Track(MusicNames::Level1).GetTime(), at);
}

TEST_F(AudioManagerTest, PausedTrackIsStoppedByPlayMusicAndStartsAgainAtStartTime) {
    AudioManager& m = Start();
    m.PlayMusic(MusicNames::Level1, 2);
    Run(60);
    m.PauseMusic();
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());

    m.UnPauseMusic();
    EXPECT_TRUE(Track(MusicNames::Level1).IsPlaying());
    // Started at 2 and played for 60 frames, so resuming goes on from 3 and not from the start
    // time.
    EXPECT_NEAR(Track(MusicNames::Level1).GetTime(), 3.0, 0.02);

    m.PauseMusic();
    // The same request that leaves a running track alone restarts a paused one: it goes back to 2
    // instead of on from 3.
    m.PlayMusic(MusicNames::Level1, 2);
    EXPECT_TRUE(Track(MusicNames::Level1).IsPlaying());
    EXPECT_NEAR(Track(MusicNames::Level1).GetTime(), 2.0, 1e-6);
    // StopMusic forgot the paused track: resuming now changes nothing.
    m.StopMusic();
    m.UnPauseMusic();
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());
}

TEST_F(AudioManagerTest, StopMusicSparesTheExceptedTrackUnlessItIsThePausedOne) {
    AudioManager& m = Start();
    m.PlayMusic(MusicNames::Level1);
    // The exception is given by the track's name, and a playing track of that name is left
    // running.
    m.StopMusic("Level1");
    EXPECT_TRUE(Track(MusicNames::Level1).IsPlaying());

    m.PauseMusic();
    // The exception does not cover a paused track: it is stopped and forgotten, so the resume
    // below finds nothing and the time is back at 0.
    m.StopMusic("Level1");
    m.UnPauseMusic();
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());
    EXPECT_DOUBLE_EQ(Track(MusicNames::Level1).GetTime(), 0.0);
}

TEST_F(AudioManagerTest, PitchReachesOnlyAPlayingTrack) {
    AudioManager& m = Start();
    m.PlayMusic(MusicNames::PoliceLevel1);
    m.SetMusicPitch(0.5f);
    EXPECT_EQ(Track(MusicNames::PoliceLevel1).pitch, 0.5f);

    m.StopMusic();
    m.SetMusicPitch(1);
    // Still the 0.5 from before the stop. Had the call reached the stopped track, this would read
    // 1.
    EXPECT_EQ(Track(MusicNames::PoliceLevel1).pitch, 0.5f);
}

TEST_F(AudioManagerTest, MissingNamesWarnWithTheirNameAndPlayNothing) {
    AudioManager& m = Start();
    m.PlayMusic(MusicNames::MainMenuTheme);
    // Drops what was logged while the scene started, so the counts below come from this test's own
    // calls.
    engine::Log::ClearCapture();

    m.PlaySound("Bomb");
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "Sound: Bomb not found!"), 1);
    // Matching is exact and case-sensitive.
    m.PlaySound("crash");
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "Sound: crash not found!"), 1);
    EXPECT_FALSE(m.SoundPlayer("Crash")->IsPlaying());

    // A missing track still stops the others.
    m.PlayMusic(MusicNames::LevelNight);
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "Music: LevelNight not found!"), 1);
    EXPECT_FALSE(Track(MusicNames::MainMenuTheme).IsPlaying());
}

TEST_F(AudioManagerTest, TrackSwitchedOffWhilePlayingStaysStoppedWhenAnotherIsAsked) {
    AudioManager& m = Start();
    m.PlayMusic(MusicNames::Level1);
    m.ToggleMusicPlayers();  // music off while Level1 plays
    // Asked for while music is off. The request still has to make Level1 give up its place, or
    // switching on would bring it back.
    m.PlayMusic(MusicNames::MainMenuTheme);
    m.ToggleMusicPlayers();  // and on again
    // Two frames give a player that wrongly resumes the chance to show it.
    Run(2);
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());
    m.PlayMusic(MusicNames::MainMenuTheme);
    EXPECT_TRUE(Track(MusicNames::MainMenuTheme).IsPlaying());
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());

    // Stopping everything reaches a switched-off track as well.
    m.PlayMusic(MusicNames::Level1);
    m.ToggleMusicPlayers();
    // The track is already silent here, but it must also lose its claim to go on when music is
    // switched on again.
    m.StopMusic();
    m.ToggleMusicPlayers();
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());
}

TEST_F(AudioManagerTest, SwitchedOffPlayersAreSilentWithoutWarningsAndToggleBack) {
    // Set before the scene loads, so the manager meets the switches already off when it starts.
    SettingsSystem::Instance().MusicEnabled = false;
    SettingsSystem::Instance().SoundsEnabled = false;
    AudioManager& m = Start();
    engine::Log::ClearCapture();

    m.PlayMusic(MusicNames::Level1);
    m.PlaySound(ClipNames::CASH_SOUND);
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());
    EXPECT_FALSE(m.SoundPlayer(ClipNames::CASH_SOUND)->IsPlaying());
    // Playing while switched off is normal, unlike asking for a missing name, so it must leave no
    // message.
    EXPECT_TRUE(engine::Log::Captured().empty());

    m.ToggleMusicPlayers();
    m.ToggleSoundPlayers();
    EXPECT_TRUE(Track(MusicNames::Level1).IsEnabled());
    // Switching on enables the players; the sound and the track are then asked for again, since
    // the requests made while off had started nothing.
    m.PlaySound(ClipNames::CASH_SOUND);
    m.PlayMusic(MusicNames::Level1);
    EXPECT_TRUE(m.SoundPlayer(ClipNames::CASH_SOUND)->IsPlaying());
    EXPECT_TRUE(Track(MusicNames::Level1).IsPlaying());

    // Switching music off again silences the running track.
    m.ToggleMusicPlayers();
    EXPECT_FALSE(Track(MusicNames::Level1).IsPlaying());
}

TEST_F(AudioManagerTest, PlayOnAwakeEntryStartsByItself) {
    engine.RegisterScene("Awake", [](engine::Engine& e) {
        auto* m = e.CreateObject("Audio")->AddComponent<AudioManager>();
        m->Musics = {Entry("MainMenuTheme", 30, true)};
        // Set while the scene is being built, so the flag is there before the first frame. No
        // PlayMusic call follows: the frame in Start has to be enough.
        m->Musics[0].PlayOnAwake = true;
    });
    Start("Awake");
    EXPECT_TRUE(Track(MusicNames::MainMenuTheme).IsPlaying());
}

TEST_F(AudioManagerTest, ContentCheckNamesEveryMissingSoundAndTrack) {
    AudioManager& m = Start();
    engine::ContentCheck check;
    m.CheckContent(check, "audio.json");
    std::vector<std::string> missing;
    for (const engine::ContentError& e : check.Errors())
        missing.push_back(e.field + " " + e.message);
    // Every played sound less the 2 present, 12 tracks less the 3 present.
    const std::vector<std::string_view>& played = PlayedSoundNames();
    // The errors come with the sounds first and the tracks after them, so this count is also the
    // index of the first track error.
    const size_t sounds = played.size() - 2;
    ASSERT_EQ(missing.size(), sounds + 9u);
    EXPECT_EQ(missing[0], R"(sounds has no entry named "ButtonPressed")");
    // The last missing sound is the last of the played list, which holds because neither of the
    // two present sounds stands at its end.
    EXPECT_EQ(missing[sounds - 1],
              "sounds has no entry named \"" + std::string(played.back()) + "\"");
    // Tracks are reported in the order of their values. 0, 1 and 4 are present, so the nine errors
    // run from 2, "Level3", to 11, "LevelNight".
    EXPECT_EQ(missing[sounds], R"(musics has no entry named "Level3")");
    EXPECT_EQ(missing[sounds + 8], R"(musics has no entry named "LevelNight")");
}

TEST(MusicNames, NamesAndValuesMatchTheTrackList) {
    // The position in this list is the track's value, so inserting or moving a track in the enum
    // fails here until the list follows.
    const char* names[] = {"MainMenuTheme", "Level1",  "Level3",  "Level6",
                           "PoliceLevel1",  "Level16", "Level8",  "Level11",
                           "Level13",       "Level18", "Level21", "LevelNight"};
    for (int i = 0; i < kMusicNamesCount; ++i) {
        EXPECT_EQ(MusicName(static_cast<MusicNames>(i)), names[i]);
        EXPECT_EQ(MusicNamesFromName(names[i]), static_cast<MusicNames>(i));
    }
    // An unknown name gives no value rather than a default track, and a difference in case alone
    // makes a name unknown.
    EXPECT_EQ(MusicNamesFromName("level1"), std::nullopt);
    // 12 is one past the last track: a value out of range gives an empty name.
    EXPECT_EQ(MusicName(static_cast<MusicNames>(12)), "");
}

}  // namespace
}  // namespace vornix
