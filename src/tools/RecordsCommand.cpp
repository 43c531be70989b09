#include "tools/RecordsCommand.h"

#include <iostream>

#include "engine/Files.h"
#include "records/Json.h"
#include "records/Reader.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"
#include "records/Writer.h"

namespace vornix::records {
namespace {

constexpr const char* kUsage =
    "usage: vornix records dump FILE\n"
    "       vornix records encode JSON OUT\n";

int Fail(const std::string& message) {
    std::cerr << "vornix records: " << message << "\n";
    return 2;
}

}  // namespace

int RunRecordsCommand(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "dump") {
        std::string error;
        const auto bytes = engine::Files::Read(args[1], &error, kRecordFileLimit);
        if (!bytes) return Fail(error);
        try {
            std::cout << DocumentToJson(ReadDocument(*bytes));
        } catch (const RecordError& e) {
            return Fail(args[1] + " is not a record file: " + e.what());
        }
        return std::cout.good() ? 0 : Fail("cannot write to standard output");
    }
    if (args.size() == 3 && args[0] == "encode") {
        std::string error;
        const auto text = engine::Files::Read(args[1], &error);
        if (!text) return Fail(error);
        engine::Bytes out;
        try {
            out = WriteDocument(JsonToDocument(std::string(text->begin(), text->end())));
        } catch (const RecordError& e) {
            return Fail(args[1] + " does not describe a record file: " + e.what());
        }
        if (!engine::Files::WriteAtomic(args[2], out, &error)) return Fail(error);
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

}  // namespace vornix::records
