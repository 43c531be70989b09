#include "records/RecordFile.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "records/Reader.h"
#include "records/RecordError.h"
#include "records/Writer.h"

namespace vornix::records {

std::optional<Document> ReadRecordFile(const std::string& path, std::string_view missingWarning) {
    if (!engine::Files::Exists(path)) {
        engine::Log::Warning(std::string(missingWarning) + path);
        return std::nullopt;
    }
    std::string error;
    const std::optional<engine::Bytes> bytes = engine::Files::Read(path, &error);
    if (!bytes) throw RecordError(error);
    return ReadDocument(*bytes);
}

bool WriteRecordFile(const std::string& path, const Document& doc, std::string* error) {
    engine::Bytes bytes;
    try {
        bytes = WriteDocument(doc);
    } catch (const RecordError& e) {
        if (error) *error = e.what();
        return false;
    }
    return engine::Files::WriteAtomic(path, bytes, error);
}

std::string UnreadableFileMessage(std::string_view what, std::string_view path,
                                  std::string_view reason) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view dir = slash == std::string_view::npos ? "." : path.substr(0, slash);
    return "Your " + std::string(what) + " " + std::string(name) + " in " + std::string(dir) +
           " could not be read (" + std::string(reason) +
           "); it was left untouched. The game goes on with defaults, which are not saved "
           "until the file is repaired or removed.";
}

}  // namespace vornix::records
