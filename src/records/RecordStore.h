#pragma once
// One record file of the game behind a process-wide holder: loaded on first use, created with the
// defaults when missing, written back only by an explicit save. A file that cannot be read is
// kept as it is: play goes on with defaults that are never saved over it, and the reason is
// kept for the player.
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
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
        try {
            instance_ = Load();
        } catch (const RecordError& e) {
            loadError_ = UnreadableFileMessage(names_.what, FilePath(), e.what());
            engine::Log::Warning(loadError_);
            fallback_.emplace();
            return *fallback_;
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
        if (!WriteRecordFile(FilePath(), instance_->ToDocument(), &error)) {
            engine::Log::Warning(names_.notSaved + error);
            return false;
        }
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

    void Reset() {
        instance_.reset();
        fallback_.reset();
        loadError_.clear();
    }

private:
    Names names_;
    std::optional<Record> instance_;
    // In use instead of instance_ after the file could not be read.
    std::optional<Record> fallback_;
    std::string loadError_;
};

}  // namespace vornix::records
