/*
 * Names the byte that opens each record; the writer puts one of these before a record's fields, so
 * the values are part of the stored format and changing one changes the meaning of files already
 * saved.
 */
#pragma once
// The one-byte record kinds of the stream that record files use.
#include <cstdint>

namespace vornix::records {

inline constexpr uint8_t kHeader = 0;
inline constexpr uint8_t kClassWithId = 1;
inline constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr uint8_t kClassWithMembersAndTypes = 5;
inline constexpr uint8_t kObjectString = 6;
inline constexpr uint8_t kBinaryArray = 7;
inline constexpr uint8_t kMemberReference = 9;
inline constexpr uint8_t kNull = 10;
inline constexpr uint8_t kEnd = 11;
inline constexpr uint8_t kLibrary = 12;
inline constexpr uint8_t kObjectNullMultiple256 = 13;
inline constexpr uint8_t kObjectNullMultiple = 14;
inline constexpr uint8_t kArraySinglePrimitive = 15;
inline constexpr uint8_t kArraySingleString = 17;

}  // namespace vornix::records
