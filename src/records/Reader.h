#pragma once
// Reads a record-file stream into a document. Every file is untrusted: the reader never recurses
// with the input, checks each count and length against the bytes left before it allocates, and
// reports what it expected at which offset (RecordError).
#include <cstdint>
#include <span>

#include "records/Document.h"

namespace vornix::records {

// Accepts the stream the game writes and what the reference serializer writes for the same
// records: forward and backward references, the short class form after the full one, any id
// numbering, null runs, in-place objects, library records before any record. Rejects duplicate
// ids, dangling references, unknown or unsupported record kinds, bad UTF-8, trailing bytes.
Document ReadDocument(std::span<const uint8_t> bytes);

// Null-run elements that are not backed by input bytes, over the whole stream; beyond this an
// array length counts as a lie about the data.
inline constexpr size_t kNullRunAllowance = size_t{1} << 20;

}  // namespace vornix::records
