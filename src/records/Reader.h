#pragma once
// Reads a record-file stream into a document. Every file is untrusted: the reader never recurses
// with the input, checks each count and length against the bytes left before it allocates, and
// reports what it expected at which offset (RecordError).
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/Document.h"

namespace vornix::records {

// Accepts the stream the game writes and what the reference serializer writes for the same
// records: forward and backward references, the short class form after the full one, any id
// numbering, null runs, in-place objects, library records before any record. Rejects duplicate
// ids, dangling references, unknown or unsupported record kinds, bad UTF-8, trailing bytes.
Document ReadDocument(std::span<const uint8_t> bytes);

// Values (member values and array elements) the reader allocates for a stream: one per input byte,
// since each takes a byte at the least, plus this many more for null runs, which stand for many
// elements in a few bytes. A stream that declares more is refused before the storage exists, which
// keeps the reader's memory within a small multiple of the input's size (docs/records.md).
inline constexpr size_t kNullRunAllowance = size_t{1} << 16;
// A string referred to from many places is copied for each; the copies are held to this many
// bytes per input byte, plus the allowance.
inline constexpr size_t kStringCopiesPerByte = 8;
inline constexpr size_t kStringCopyAllowance = size_t{1} << 16;
// What the reader may hold at once while it reads a stream, the document it returns included.
inline constexpr size_t kReaderBytesPerInputByte = 64;
inline constexpr size_t kReaderMemoryAllowance = size_t{4} << 20;

}  // namespace vornix::records
