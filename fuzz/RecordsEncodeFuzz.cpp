// Fuzzes `vornix records encode` with untrusted JSON. Whatever it encodes is a stream that reads
// back (or is refused with a RecordError) and writes again to the same bytes; nothing crashes,
// leaks or hangs.
#include <string>

#include "FuzzCheck.h"
#include "records/Json.h"
#include "records/Reader.h"
#include "records/RecordError.h"
#include "records/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vornix::records;
    engine::Bytes bytes;
    try {
        bytes =
            WriteDocument(JsonToDocument(std::string(reinterpret_cast<const char*>(data), size)));
    } catch (const RecordError&) {
        return 0;
    }
    Document again;
    try {
        again = ReadDocument(bytes);
    } catch (const RecordError&) {
        return 0;  // e.g. more null elements than a stream of that size may declare
    }
    vornix::fuzz::Check(WriteDocument(again) == bytes, "an encoded stream does not read back");
    return 0;
}
