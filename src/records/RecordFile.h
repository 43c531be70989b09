#pragma once
// Record files in the data directory: reading with the stores' missing-file warning, and
// replacing a file so that a crash leaves the old one or the new one, never a torn one.
#include <optional>
#include <string>
#include <string_view>

#include "records/Document.h"

namespace vornix::records {

// Record files above this size are refused before they are read: the game's own are a few
// kilobytes, a level of 100,000 cars about 6 MB.
inline constexpr size_t kRecordFileLimit = size_t{16} << 20;

// Absent when nothing exists at `path`, after logging the warning `missingWarning` followed by
// the full path. Throws RecordError when something is there but cannot be read (a directory, an
// unsearchable folder, an I/O error, over kRecordFileLimit) or is not a valid stream.
std::optional<Document> ReadRecordFile(const std::string& path, std::string_view missingWarning);

// Writes the document over the file atomically. False, with `error` set, when it cannot.
bool WriteRecordFile(const std::string& path, const Document& doc, std::string* error);

// The plain words the game shows when one of its files cannot be read: which file, where, why,
// and that it was left as it was.
std::string UnreadableFileMessage(std::string_view what, std::string_view path,
                                  std::string_view reason);
// The same when saving failed: the folder, the reason, and that nothing is lost while the game
// runs. `error` is what WriteRecordFile reported.
std::string SaveFailedMessage(std::string_view what, std::string_view path, std::string_view error);

}  // namespace vornix::records
