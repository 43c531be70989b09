/*
 * Turns a record file into JSON on standard output, or JSON into a record file, in both directions
 * by way of a Document. Run answers the failures it expects with a message that names the cause,
 * and RunRecordsCommand catches what escapes it. Wrong usage and failures alike end in exit code
 * 2.
 */
#include "tools/RecordsCommand.h"

#include <exception>
#include <iostream>
#include <new>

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

int Run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "dump") {
        std::string error;
        const auto bytes = engine::Files::Read(args[1], &error, kRecordFileLimit);
        if (!bytes) return Fail(error);
        // Declared outside the try so that printing happens after it; an error while printing is
        // then not blamed on the file's format.
        Document doc;
        try {
            doc = ReadDocument(*bytes);
        } catch (const RecordError& e) {
            return Fail(args[1] + " is not a record file: " + e.what());
        }
        // Streamed: the text of a deep file is many times its size.
        WriteDocumentJson(doc, std::cout);
        // Buffered output may fail only when it is written out, on a full disk for instance, so
        // the flush comes before the test.
        std::cout.flush();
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
        // The bytes are complete by now, so faulty JSON never touches OUT.
        if (!engine::Files::WriteAtomic(args[2], out, &error)) return Fail(error);
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int RunRecordsCommand(const std::vector<std::string>& args) {
    // Any failure, running out of memory included, is a message and exit code 2.
    try {
        return Run(args);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler must stay first.
        return Fail("there is not enough memory for it");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace vornix::records
