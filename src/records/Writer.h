#pragma once
// Writes a record document as the stream the game's files hold: ids, record forms and object order
// exactly as the reference serializer produces them for the same object graph.
#include "engine/Files.h"
#include "records/Document.h"

namespace vornix::records {

// Throws RecordError when the document is not a graph that can be written (a value that does not
// fit its member type, an index out of range, an in-place object referred to twice).
engine::Bytes WriteDocument(const Document& doc);

}  // namespace vornix::records
