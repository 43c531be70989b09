#pragma once
// One record file of the game behind a process-wide holder: loaded on first use, created with the
// defaults when missing, written back only by an explicit save. A file that cannot be read is
// kept as it is: play goes on with defaults that are never saved over it, and the reason is
// kept for the player. A save that fails keeps the record in memory, tells the player at once
// and is made again by the next save.
#include <optional>
#include <string>

#include <exception>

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
        if (instance_) return *instance_;
        if (fallback_) return *fallback_;
        // Whatever goes wrong (a bad stream, an I/O error, no memory for it) the file is kept.
        try {
            instance_ = Load();
        } catch (const std::exception& e) {
            return Unreadable(e.what());
        } catch (...) {
            return Unreadable("an unknown error");
        }
        if (instance_) return *instance_;
        instance_.emplace();
        Save();
        return *instance_;
    }

    bool Save() {
        Instance();
        if (!instance_) {
            engine::Log::Warning(names_.notSaved + loadError_);
            return false;
        }
        std::string error;
        bool written = false;
        try {
            written = WriteRecordFile(FilePath(), instance_->ToDocument(), &error);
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

    void Reset() {
        instance_.reset();
        fallback_.reset();
        loadError_.clear();
        saveFailing_ = false;
        told_ = false;
    }

private:
    Record& Unreadable(const std::string& reason) {
        loadError_ = UnreadableFileMessage(names_.what, FilePath(), reason);
        engine::Log::Warning(loadError_);
        fallback_.emplace();
        return *fallback_;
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

    Names names_;
    std::optional<Record> instance_;
    // In use instead of instance_ after the file could not be read.
    std::optional<Record> fallback_;
    std::string loadError_;
    bool saveFailing_ = false;
    bool told_ = false;  // of the current run of failures
};

}  // namespace vornix::records
