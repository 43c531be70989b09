// The configured audio manager: its entries from content/audio.json, clips from the sources, and
// what the check says about bad entries.
#include "audio/AudioManagerSetup.h"
#include "audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../records/TempDataDir.h"
#include "core/ClipNames.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"

namespace vornix {
namespace {

// A source that makes a short clip for every name and counts the calls.
struct CountingSource {
    int calls = 0;
    std::string refuse;  // a name it has no clip for
    // The returned function points back to this struct, so sources already handed out see a later
    // change to refuse, and the struct has to outlive them.
    ClipSource Get() {
        return [this](std::string_view name) -> std::shared_ptr<const engine::AudioClip> {
            // Counted before the refusal, so calls is the number of requests, not of clips made.
            ++calls;
            if (name == refuse) return nullptr;
            // 441 samples at 44100 a second last 10 ms.
            return std::make_shared<engine::SampleClip>(std::string(name), 44100, 1,
                                                        std::vector<float>(441, 0.1f));
        };
    }
};

class AudioManagerSetupTest : public testing::TempDataDir {
protected:
    // The scene stays registered after Build returns (later loads rebuild it), so the builder
    // captures only what outlives the call.
    AudioManager* Build(engine::ContentCheck& check) {
        engine.RegisterScene("Scene", [this, &check](engine::Engine& e) {
            made = BuildAudioManager(e, check, sounds.Get(), music.Get());
        });
        engine.LoadSceneNow("Scene");
        engine.Frame(1.0 / 60);
        return made;
    }

    // The same with the sounds and tracks made after the first frame.
    AudioManager* BuildLate(engine::ContentCheck& check) {
        engine.RegisterScene("Late", [this, &check](engine::Engine& e) {
            // The second function tells whether a name can be made without making it. For sounds
            // it follows refuse, so a bad name can be reported while calls stays at 0.
            const LateClips late{sounds.Get(),
                                 [this](std::string_view name) { return name != sounds.refuse; }};
            const LateClips tracks{music.Get(), [](std::string_view) { return true; }};
            made = BuildAudioManager(e, check, late, tracks);
        });
        engine.LoadSceneNow("Late");
        engine.Frame(1.0 / 60);
        return made;
    }

    // The scene's builder writes this at each load, so a second load replaces it with the result
    // for the duplicate. Tests that load again keep what the first Build returned.
    AudioManager* made = nullptr;
    // Declared before the engine and so destroyed after it: the builders registered there reach
    // these two through the fixture.
    CountingSource sounds, music;
    engine::Engine engine;
};

TEST_F(AudioManagerSetupTest, ShippedEntriesCoverEverythingTheGamePlays) {
    engine::ContentCheck check;
    AudioManager* m = Build(check);
    // The streamed text is evaluated only when the assertion fails, which is when there is an
    // error to index.
    ASSERT_TRUE(check.Ok()) << check.Errors()[0].Text();
    // The game plays on without a missing sound; no build ships without one.
    m->CheckContent(check, kAudioFile);
    ASSERT_TRUE(check.Ok()) << check.Errors()[0].Text();
    ASSERT_EQ(m, AudioManager::Instance());
    EXPECT_EQ(m->Sounds.size(), PlayedSoundNames().size());
    EXPECT_EQ(m->Musics.size(), static_cast<size_t>(kMusicNamesCount));
    // One request for each entry: loading makes each clip once and asks for nothing else.
    EXPECT_EQ(sounds.calls, static_cast<int>(m->Sounds.size()));
    EXPECT_EQ(music.calls, kMusicNamesCount);
    for (const Sound& s : m->Musics) {
        EXPECT_TRUE(s.Loop) << s.Name;
        EXPECT_EQ(s.Clip->Name(), s.Name);
        EXPECT_TRUE(s.Source->loop);
    }
    EXPECT_FALSE(m->SoundPlayer(ClipNames::CASH_SOUND)->loop);
    // Takes the third entry by index, so this line counts on the place of the cash sound in
    // audio.json.
    EXPECT_EQ(m->SoundPlayer(ClipNames::CASH_SOUND)->volume, m->Sounds[2].Volume);

    m->PlaySound("Crash");
    EXPECT_TRUE(m->SoundPlayer("Crash")->IsPlaying());
}

TEST_F(AudioManagerSetupTest, LaterSceneSharesTheSurvivorsClips) {
    engine::ContentCheck check;
    AudioManager* first = Build(check);
    // A count of the clips requested so far, which hides the fixture's pointer of the same name.
    const int made = sounds.calls + music.calls;
    engine.LoadSceneNow("Scene");  // builds a duplicate, which goes at once
    engine.Frame(1.0 / 60);
    // The duplicate must not ask the sources again; the clips the first manager holds serve it.
    EXPECT_EQ(sounds.calls + music.calls, made);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(engine.FindAll<AudioManager>().size(), 1u);
    EXPECT_TRUE(check.Ok());
}

TEST_F(AudioManagerSetupTest, NameWithoutAClipIsAnErrorAndEmptySourcesAreSilence) {
    AudioManager silent;
    engine::ContentCheck quiet;
    // A null source means no clips are wanted, which is valid. A source that returns null for a
    // name is the error case below.
    EXPECT_TRUE(LoadAudioEntries(silent, quiet, nullptr, nullptr));
    EXPECT_TRUE(quiet.Ok());
    EXPECT_EQ(silent.Sounds[0].Clip, nullptr);

    sounds.refuse = "Bomb";
    engine::ContentCheck check;
    Build(check);
    ASSERT_EQ(check.Errors().size(), 1u);
    // Indexes in messages count from 0, so "Bomb" is the tenth sound of the shipped list.
    EXPECT_EQ(check.Errors()[0].Text(),
              R"(audio.json: sounds[9].name: no clip can be made for "Bomb")");
}

TEST_F(AudioManagerSetupTest, LateClipsComeOneAFrameAfterTheFirstAndAtOnceWhenPlayed) {
    engine::ContentCheck check;
    AudioManager* m = BuildLate(check);
    ASSERT_TRUE(check.Ok()) << check.Errors()[0].Text();
    // The first frame went out without them, but for a track that plays by itself.
    int awake = 0;
    // PlayOnAwake adds 0 or 1, giving the number of tracks that had to be ready in the first
    // frame.
    for (const Sound& s : m->Musics) awake += s.PlayOnAwake;
    EXPECT_EQ(sounds.calls, 0);
    EXPECT_EQ(music.calls, awake);

    // Played before its turn: made there and then, and heard from the start.
    m->PlaySound("Crash");
    EXPECT_EQ(sounds.calls, 1);
    ASSERT_NE(m->SoundPlayer("Crash")->clip, nullptr);
    EXPECT_TRUE(m->SoundPlayer("Crash")->IsPlaying());
    m->PlayMusic(MusicNames::Level8);
    // Counts on Level8 not being a track that plays by itself; otherwise its clip would exist
    // already and the count would not rise.
    EXPECT_EQ(music.calls, awake + 1);
    ASSERT_NE(m->MusicPlayer(MusicNames::Level8)->clip, nullptr);
    EXPECT_TRUE(m->MusicPlayer(MusicNames::Level8)->IsPlaying());

    const int total = static_cast<int>(m->Sounds.size() + m->Musics.size());
    // At one clip a frame, total frames would do even if nothing had been made yet. The three
    // extra ones would show a clip being requested again after the last.
    for (int frame = 0; frame < total + 3; ++frame) {
        const int before = sounds.calls + music.calls;
        engine.Frame(1.0 / 60);
        // At most one rather than exactly one, since the frames after the last clip make none.
        EXPECT_LE(sounds.calls + music.calls - before, 1) << "frame " << frame;
    }
    // The clips made early by playing them are included, so a clip made out of turn is not made
    // again when its turn comes.
    EXPECT_EQ(sounds.calls, static_cast<int>(m->Sounds.size()));
    EXPECT_EQ(music.calls, static_cast<int>(m->Musics.size()));
    for (const std::vector<Sound>* entries : {&m->Sounds, &m->Musics}) {
        for (const Sound& s : *entries) {
            ASSERT_NE(s.Clip, nullptr) << s.Name;
            EXPECT_EQ(s.Clip->Name(), s.Name);
            // A late clip has to reach both the entry and its player, and as the same object.
            EXPECT_EQ(s.Source->clip, s.Clip) << s.Name;
        }
    }
}

TEST_F(AudioManagerSetupTest, LateSoundNameThatCannotBeMadeIsStillAnErrorAtLoad) {
    sounds.refuse = "Bomb";
    engine::ContentCheck check;
    BuildLate(check);
    ASSERT_EQ(check.Errors().size(), 1u);
    EXPECT_EQ(check.Errors()[0].Text(),
              R"(audio.json: sounds[9].name: no clip can be made for "Bomb")");
    // The name was refused by the question alone: no sound was made to find the error, even though
    // a frame has run.
    EXPECT_EQ(sounds.calls, 0);
}

// Gives each test an empty content directory of its own, where it writes the audio.json that the
// code under test then reads.
class AudioContentTest : public AudioManagerSetupTest {
protected:
    void SetUp() override {
        AudioManagerSetupTest::SetUp();
        content = testing::FreshTempDir("vornix-content");
        engine::Files::SetContentDir(content);
    }
    // Undoes SetUp in reverse: the engine is pointed away from the directory before it is deleted,
    // and the base fixture goes last.
    void TearDown() override {
        engine::Files::SetContentDir("");
        std::filesystem::remove_all(content);
        AudioManagerSetupTest::TearDown();
    }
    std::string content;
};

TEST_F(AudioContentTest, BadEntriesNameTheirField) {
    // Every case starts from complete lists and spoils one thing.
    const auto entry = [](std::string_view name) {
        // For Crash this gives {"name": "Crash", "volume": 0.5}, a complete and valid entry.
        return R"({"name": ")" + std::string(name) + R"(", "volume": 0.5})";
    };
    // Joins up to count items starting at from, with commas between them, and stops at the end of
    // the list if count reaches past it.
    const auto join = [](const std::vector<std::string>& items, size_t from, size_t count) {
        std::string out;
        for (size_t i = from; i < from + count && i < items.size(); ++i)
            out += (out.empty() ? "" : ", ") + items[i];
        return out;
    };
    std::vector<std::string> soundList, trackList;
    for (std::string_view name : PlayedSoundNames()) soundList.push_back(entry(std::string(name)));
    for (int i = 0; i < kMusicNamesCount; ++i)
        trackList.push_back(entry(MusicName(static_cast<MusicNames>(i))));
    const std::string allSounds = join(soundList, 0, soundList.size());
    const std::string allTracks = join(trackList, 0, trackList.size());
    struct Case {
        std::string sounds, musics;
        const char* field;
        const char* message;
    };
    // The spoiled entry goes in front, so its index is 0. The repeat differs: the second "Crash"
    // is blamed, at index 8 of the complete list and pushed to 9 by the extra entry. "Beep" is no
    // played sound, yet brings no error of its own, whereas an unknown track name does.
    const Case cases[] = {
        {R"({"name": "Crash", "volume": 0.5}, )" + allSounds, allTracks, "sounds[9].name",
         R"(repeats "Crash")"},
        {R"({"name": "Beep", "volume": 1.5}, )" + allSounds, allTracks, "sounds[0].volume",
         "must lie in 0..1"},
        {R"({"name": "Beep", "volume": 0.5, "loop": "yes"}, )" + allSounds, allTracks,
         "sounds[0].loop", "must be true or false, not \"yes\""},
        {R"({"volume": 0.5}, )" + allSounds, allTracks, "sounds[0].name",
         "missing (a text is expected)"},
        {allSounds, R"({"name": "Level99", "volume": 0.5}, )" + allTracks, "musics[0].name",
         R"(no track named "Level99")"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is read below.
        std::ofstream(content + "/audio.json")
            << R"({"sounds": [)" << c.sounds << R"(], "musics": [)" << c.musics << "]}";
        AudioManager m;
        engine::ContentCheck check;
        EXPECT_FALSE(LoadAudioEntries(m, check, nullptr, nullptr)) << c.field;
        // Exactly one error, because the lists are otherwise complete; a second would mean that
        // one mistake is reported twice or that a valid entry is refused.
        ASSERT_EQ(check.Errors().size(), 1u) << c.field << ": " << check.Errors()[0].Text();
        EXPECT_EQ(check.Errors()[0].file, "audio.json");
        EXPECT_EQ(check.Errors()[0].field, c.field);
        EXPECT_EQ(check.Errors()[0].message, c.message);
    }
}

TEST_F(AudioContentTest, MissingNamesStartTheSceneAndOnlyTheContentCheckNamesThem) {
    // Without "ButtonPressed" and "LevelNight": the game goes on silent where they would play.
    std::string sounds, tracks;
    for (std::string_view name : PlayedSoundNames())
        if (name != "ButtonPressed")
            sounds += (sounds.empty() ? "" : ", ") + std::string(R"({"name": ")") +
                      std::string(name) + R"(", "volume": 0.5})";
    // Stops one short of the count, which leaves out the last track, "LevelNight".
    for (int i = 0; i + 1 < kMusicNamesCount; ++i)
        tracks += (tracks.empty() ? "" : ", ") + std::string(R"({"name": ")") +
                  std::string(MusicName(static_cast<MusicNames>(i))) + R"(", "volume": 0.5})";
    std::ofstream(content + "/audio.json")
        << R"({"sounds": [)" << sounds << R"(], "musics": [)" << tracks << "]}";
    engine::ContentCheck check;
    AudioManager* m = Build(check);
    EXPECT_TRUE(check.Ok()) << check.Errors()[0].Text();
    ASSERT_EQ(m, AudioManager::Instance());

    // A fresh collector, so the two errors below can come only from CheckContent and not from the
    // load.
    engine::ContentCheck names;
    m->CheckContent(names, kAudioFile);
    ASSERT_EQ(names.Errors().size(), 2u);
    EXPECT_EQ(names.Errors()[0].Text(),
              R"(audio.json: sounds: has no entry named "ButtonPressed")");
    EXPECT_EQ(names.Errors()[1].Text(), R"(audio.json: musics: has no entry named "LevelNight")");
}

}  // namespace
}  // namespace vornix
