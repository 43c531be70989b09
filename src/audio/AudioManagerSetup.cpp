/*
 * Reads the sound and track lists from the content file into an AudioManager and creates the
 * object that carries it. Entries are filled on a temporary manager first, because the real one
 * builds its players from them in its creation step. ReadList checks each entry and picks its clip
 * from one of three places: the surviving manager, a late maker or a direct source. Problems are
 * gathered over the whole file, so one run reports as many as it can.
 */
#include "audio/AudioManagerSetup.h"

#include <string>

#include "engine/ContentCheck.h"
#include "engine/Engine.h"

namespace vornix {
namespace {

using Json = engine::ContentReader::Json;

// The clip of the surviving manager's entry of that name, if there is one.
std::shared_ptr<const engine::AudioClip> Shared(const std::vector<Sound>& entries,
                                                std::string_view name) {
    // The result is also null when the entry exists but its clip has not been made yet.
    for (const Sound& s : entries)
        if (s.Name == name) return s.Clip;
    return nullptr;
}

bool ReadList(const engine::ContentReader& file, const char* key, bool tracks,
              const ClipSource& source, const LateClips* late, const std::vector<Sound>* survivor,
              std::vector<Sound>& out) {
    // Entries from an earlier load are dropped even if the list turns out to be missing.
    out.clear();
    const Json* list = file.Array(file.Root(), "", key);
    if (!list) return false;
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = engine::ContentReader::Item(key, i);
        const Json& item = (*list)[i];
        const std::string nameField = engine::ContentReader::Field(path, "name");
        const auto name = file.String(item, path, "name");
        const auto volume = file.Number(item, path, "volume");
        Sound entry;
        // A missing flag is fine and leaves the default of Sound; a flag that is present but not a
        // boolean makes the whole entry invalid.
        const auto flag = [&](const char* flagKey, bool& target) {
            if (!item.is_object() || !item.contains(flagKey)) return true;
            const auto value = file.Bool(item, path, flagKey);
            if (value) target = *value;
            return value.has_value();
        };
        const bool flags = flag("loop", entry.Loop) && flag("playOnAwake", entry.PlayOnAwake);
        // The values are read before this test, so a bad name and a bad volume in one entry are
        // both reported.
        if (!name || !volume || !flags) {
            ok = false;
            continue;
        }
        if (*volume < 0 || *volume > 1) {
            file.Fail(engine::ContentReader::Field(path, "volume"), "must lie in 0..1");
            ok = false;
            continue;
        }
        if (tracks && !MusicNamesFromName(*name)) {
            file.Fail(nameField, "no track named \"" + *name + "\"");
            ok = false;
            continue;
        }
        bool repeated = false;
        // Compares with the entries accepted so far, so the first of two equal names stays and the
        // second is left out.
        for (const Sound& s : out) repeated = repeated || s.Name == *name;
        if (repeated) {
            file.Fail(nameField, "repeats \"" + *name + "\"");
            ok = false;
            continue;
        }
        entry.Name = *name;
        entry.Volume = *volume;
        // A survivor comes before both other sources: the new manager destroys itself, so making
        // clips for it would be wasted work.
        if (survivor) {
            entry.Clip = Shared(*survivor, *name);
        } else if (late) {
            // Only asks whether the clip can be made. The entry's clip stays empty until the
            // manager's own maker fills it.
            if (!late->makes(*name)) {
                file.Fail(nameField, "no clip can be made for \"" + *name + "\"");
                ok = false;
            }
        } else if (source) {
            entry.Clip = source(*name);
            if (!entry.Clip) {
                file.Fail(nameField, "no clip can be made for \"" + *name + "\"");
                ok = false;
            }
        }
        // An entry whose clip cannot be made is still kept, unlike the malformed ones above. Its
        // name can then be found, although the load counts as failed.
        out.push_back(std::move(entry));
    }
    return ok;
}

}  // namespace

bool LoadAudioEntries(AudioManager& manager, engine::ContentCheck& check, const ClipSource& sounds,
                      const ClipSource& music, const LateClips* lateSounds,
                      const LateClips* lateMusic) {
    // A separate check makes the result depend on this file alone; problems already recorded by
    // the caller would otherwise turn a good load into a failure.
    engine::ContentCheck local;
    const engine::ContentReader file(kAudioFile, local);
    bool ok = file.Loaded();
    if (ok) {
        const AudioManager* survivor = AudioManager::Instance();
        // Both lists are read before their results are combined, so an error among the sounds does
        // not hide those among the tracks.
        const bool soundsOk = ReadList(file, "sounds", false, sounds, lateSounds,
                                       survivor ? &survivor->Sounds : nullptr, manager.Sounds);
        const bool musicsOk = ReadList(file, "musics", true, music, lateMusic,
                                       survivor ? &survivor->Musics : nullptr, manager.Musics);
        // With a survivor the makers stay unset, because that manager is the one that goes on
        // making clips.
        if (lateSounds && !survivor) manager.MakeClip = lateSounds->make;
        if (lateMusic && !survivor) manager.MakeTrack = lateMusic->make;
        ok = soundsOk && musicsOk;
    }
    check.Append(local);
    return ok && local.Ok();
}

AudioManager* BuildAudioManager(engine::Engine& engine, engine::ContentCheck& check,
                                const ClipSource& sounds, const ClipSource& music) {
    // Filled before the manager's creation step, which builds the players from the entries.
    AudioManager setup;
    LoadAudioEntries(setup, check, sounds, music);
    return engine.CreateObject("AudioManager")->AddComponent<AudioManager>(setup);
}

AudioManager* BuildAudioManager(engine::Engine& engine, engine::ContentCheck& check,
                                const LateClips& sounds, const LateClips& music) {
    AudioManager setup;
    LoadAudioEntries(setup, check, nullptr, nullptr, &sounds, &music);
    return engine.CreateObject("AudioManager")->AddComponent<AudioManager>(setup);
}

}  // namespace vornix
