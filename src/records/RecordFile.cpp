/*
 * Moves a Document between disk and memory and words the messages a player sees when that fails.
 * Reading goes from a path check through a size-limited load to ReadDocument; writing goes through
 * WriteDocument to an atomic file write. Reading reports failure by throwing RecordError, writing
 * by returning false with an optional error text. The two message builders only format strings and
 * touch no file.
 */
#include "records/RecordFile.h"

#include <new>

#include "engine/Files.h"
#include "engine/Log.h"
#include "records/Reader.h"
#include "records/RecordError.h"
#include "records/Writer.h"

namespace vornix::records {

// An empty result means only that the path is missing, which is logged; any other obstacle throws
// RecordError, so a caller can tell an absent file from an unreadable one.
std::optional<Document> ReadRecordFile(const std::string& path, std::string_view missingWarning) {
    const engine::Files::PathStatus status = engine::Files::Status(path);
    if (status.kind == engine::Files::PathKind::Missing) {
        engine::Log::Warning(std::string(missingWarning) + engine::Files::FullPath(path));
        return std::nullopt;
    }
    if (status.kind != engine::Files::PathKind::File) throw RecordError(status.reason);
    std::string error;
    const std::optional<engine::Bytes> bytes = engine::Files::Read(path, &error, kRecordFileLimit);
    if (!bytes) throw RecordError(error);
    try {
        return ReadDocument(*bytes);
    } catch (const std::bad_alloc&) {
        // Callers handle one kind of failure: a file too big for this machine is unreadable too.
        throw RecordError("there is not enough memory to read it");
    }
}

bool WriteRecordFile(const std::string& path, const Document& doc, std::string* error) {
    engine::Bytes bytes;
    try {
        // The whole stream is built in memory first, so a document the writer refuses never
        // reaches the file on disk.
        bytes = WriteDocument(doc);
    } catch (const RecordError& e) {
        if (error) *error = e.what();
        return false;
    }
    return engine::Files::WriteAtomic(path, bytes, error);
}

std::string UnreadableFileMessage(std::string_view what, std::string_view path,
                                  std::string_view reason) {
    // "saves/a.rec" splits into name "a.rec" and folder "saves"; a bare "a.rec" gets the folder
    // ".".
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view dir = slash == std::string_view::npos ? "." : path.substr(0, slash);
    return "Your " + std::string(what) + " " + std::string(name) + " in " + std::string(dir) +
           " could not be read (" + std::string(reason) +
           "); it was left untouched. The game goes on with defaults, which are not saved "
           "until the file is repaired or removed.";
}

std::string SaveFailedMessage(std::string_view what, std::string_view path,
                              std::string_view error) {
    const size_t slash = path.find_last_of('/');
    const std::string_view dir = slash == std::string_view::npos ? "." : path.substr(0, slash);
    // The system's reason closes the message ("...: No space left on device").
    const size_t colon = error.rfind(": ");
    // The +2 skips the colon and space: "a.rec: No space left" gives "No space left". Text without
    // ": " is used whole.
    const std::string_view reason =
        colon == std::string_view::npos ? error : error.substr(colon + 2);
    return "Your " + std::string(what) + " could not be saved in " + std::string(dir) + " (" +
           std::string(reason) +
           "). Nothing is lost while the game runs: it is saved again at the next chance. Make "
           "room or fix the folder before you quit.";
}

}  // namespace vornix::records
