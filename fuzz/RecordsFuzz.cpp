// Fuzzes the record reader with untrusted bytes. Whatever it accepts must write, read back and
// write again to the same bytes, go through JSON and back unchanged, and map to the game's records
// or fail with a RecordError; nothing may crash, leak or hang.
#include "FuzzCheck.h"
#include "core/ProfileData.h"
#include "core/SettingsSystem.h"
#include "editor/LevelData.h"
#include "records/Json.h"
#include "records/Reader.h"
#include "records/RecordError.h"
#include "records/Writer.h"

namespace {

using vornix::fuzz::Check;

template <class Record>
void Map(const vornix::records::Document& doc) {
    try {
        if (const auto record = Record::FromDocument(doc)) {
            // Compared as bytes: a NaN in a record never equals itself.
            const engine::Bytes bytes = vornix::records::WriteDocument(record->ToDocument());
            const auto again = Record::FromDocument(vornix::records::ReadDocument(bytes));
            Check(again && vornix::records::WriteDocument(again->ToDocument()) == bytes,
                  "a record does not read back equal");
        }
    } catch (const vornix::records::RecordError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vornix::records;
    Document doc;
    try {
        doc = ReadDocument({data, size});
    } catch (const RecordError&) {
        return 0;
    }
    // What the reader accepts, the writer can write (only the reachable graph).
    const engine::Bytes once = WriteDocument(doc);
    const Document again = ReadDocument(once);
    Check(WriteDocument(again) == once, "write-read-write is not a fixed point");
    Check(WriteDocument(JsonToDocument(DocumentToJson(again))) == once,
          "dump then encode changed the bytes");
    Map<vornix::SettingsData>(doc);
    Map<vornix::ProfileData>(doc);
    Map<vornix::LevelData>(doc);
    return 0;
}
