#pragma once
// A record document as JSON, for people to read and edit record files (docs/records.md gives
// the form). DocumentToJson then JsonToDocument gives back a document that writes the same bytes.
#include <iosfwd>
#include <string>

#include "records/Document.h"

namespace vornix::records {

// Pretty-printed JSON text.
std::string DocumentToJson(const Document& doc);
// The same text written to `out` as it is made: the dump of a large file needs no more memory
// than its document. Throws what `out` throws when it is set to.
void WriteDocumentJson(const Document& doc, std::ostream& out);
// Throws RecordError naming the place in the JSON that is wrong.
Document JsonToDocument(const std::string& text);

}  // namespace vornix::records
