#pragma once
// Record files in the data directory: reading with the stores' missing-file warning, and
// replacing a file so that a crash leaves the old one or the new one, never a torn one.
#include <optional>
#include <string>
#include <string_view>

#include "records/Document.h"

namespace vornix::records {

// Absent when no file exists at `path`, after logging the warning `missingWarning` followed by
// the path. Throws RecordError when the file exists but cannot be read or is not a valid stream.
std::optional<Document> ReadRecordFile(const std::string& path, std::string_view missingWarning);

// Writes the document over the file atomically. False, with `error` set, when it cannot.
bool WriteRecordFile(const std::string& path, const Document& doc, std::string* error);

// The plain words the game shows when one of its files cannot be read: which file, where, why,
// and that it was left as it was.
std::string UnreadableFileMessage(std::string_view what, std::string_view path,
                                  std::string_view reason);

}  // namespace vornix::records
