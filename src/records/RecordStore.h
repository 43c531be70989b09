#pragma once
// One record file of the game behind a process-wide holder: loaded on first use, created with the
// defaults when missing, written back only by an explicit save. A file that cannot be read is
// kept as it is: play goes on with defaults that are never saved over it, and the reason is
// kept for the player; a few later frames read it again, and every save looks again, so that
// a passing error or a removed file brings saving back. A save that fails keeps the record in
// memory, tells the player at once and is made again by the next save.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ui/Notice.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"

namespace vornix::records {

template <class Record>
class RecordStore {
public:
    struct Names {
        const char* fileName;        // "PlayerData.save"
        const char* what;            // "profile", for the player's message
        const char* missingWarning;  // "Save file not found "
        const char* notSaved;        // "Profile not saved: "
    };

    explicit RecordStore(Names names) : names_(names) {}

    Record& Instance() {
        if (!record_) {
            Read();
            if (!record_) {
                record_.emplace();
                Save();
            }
        } else if (kept_ && retriesLeft_ > 0 && CurrentFrame() != triedAtFrame_) {
            // One passing read error must not cost the session: a later frame's first use reads
            // the file again, before anything has been changed or saved on the defaults.
            --retriesLeft_;
            Read();
        }
        return *record_;
    }

    bool Save() {
        Instance();
        if (kept_) {
            // The player was told the defaults are not saved until the file is repaired or
            // removed: removed, they are saved from now on; repaired, the next frame reads it.
            if (engine::Files::Status(FilePath()).kind == engine::Files::PathKind::Missing) {
                kept_ = false;
                loadError_.clear();
            } else {
                retriesLeft_ = std::max(retriesLeft_, 1);
                engine::Log::Warning(names_.notSaved + loadError_);
                return false;
            }
        }
        std::string error;
        bool written = false;
        try {
            written = WriteRecordFile(FilePath(), record_->ToDocument(), &error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!written) {
            engine::Log::Warning(names_.notSaved + error);
            TellSaveFailed(error);
            return false;
        }
        saveFailing_ = false;
        told_ = false;
        return true;
    }

    // Absent when there is no file (after the warning) or its root is null; throws RecordError
    // when it cannot be read.
    std::optional<Record> Load() const {
        const auto doc = ReadRecordFile(FilePath(), names_.missingWarning);
        if (!doc) return std::nullopt;
        return Record::FromDocument(*doc);
    }

    const std::string& LoadError() const { return loadError_; }
    std::string FilePath() const {
        return engine::Files::Join(engine::Files::DataDir(), names_.fileName);
    }

    // True from a failed save until the next one that succeeds.
    bool SaveFailing() const { return saveFailing_; }
    // True once the record in use came from the file (or was made and saved in its place), not
    // from defaults standing in for an unreadable file.
    bool FromFile() const { return record_.has_value() && !kept_; }

    void Reset() {
        record_.reset();
        kept_ = false;
        loadError_.clear();
        retriesLeft_ = 0;
        saveFailing_ = false;
        told_ = false;
    }

private:
    // The frame the game is in; 0 outside one (tools, tests without an engine).
    static int64_t CurrentFrame() {
        const engine::Engine* e = engine::Engine::Current();
        return e ? e->Time().frameCount : 0;
    }

    // Reads the file into record_ in place (references to it stay valid). When it cannot be
    // read, the file is kept: defaults stand in, and the reason waits for the player.
    void Read() {
        triedAtFrame_ = CurrentFrame();
        std::string reason;
        try {
            std::optional<Record> loaded = Load();
            if (!loaded && kept_) {
                // Gone since it failed: the defaults in use are this file's record now.
                kept_ = false;
                loadError_.clear();
                return;
            }
            if (loaded) {
                if (record_)
                    *record_ = std::move(*loaded);
                else
                    record_ = std::move(loaded);
                kept_ = false;
                loadError_.clear();
            }
            return;
        } catch (const std::exception& e) {
            // Whatever goes wrong (a bad stream, an I/O error, no memory for it) the file is kept.
            reason = e.what();
        } catch (...) {
            reason = "an unknown error";
        }
        const bool first = !kept_;
        loadError_ = UnreadableFileMessage(names_.what, FilePath(), reason);
        if (first) {
            engine::Log::Warning(loadError_);
            retriesLeft_ = kFrameRetries;
        }
        kept_ = true;
        if (!record_) record_.emplace();
    }

    // The player hears of a failing save at once, not only when the game is started again; once
    // per run of failures, as every later save point tries again. A failure before the game
    // runs is told at the next one that fails while it does.
    void TellSaveFailed(const std::string& error) {
        saveFailing_ = true;
        if (told_) return;
        if (engine::Engine* e = engine::Engine::Current()) {
            engine::Notice::Show(*e, "Saved data problem",
                                 SaveFailedMessage(names_.what, FilePath(), error));
            told_ = true;
        }
    }

    // Frames after a failed read whose first use reads the file again.
    static constexpr int kFrameRetries = 3;

    Names names_;
    std::optional<Record> record_;
    // The file could not be read: record_ holds defaults that are never saved over it.
    bool kept_ = false;
    std::string loadError_;
    int retriesLeft_ = 0;
    int64_t triedAtFrame_ = 0;
    bool saveFailing_ = false;
    bool told_ = false;  // of the current run of failures
};

}  // namespace vornix::records
