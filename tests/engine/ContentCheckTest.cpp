// Content errors name the file and the field; the reader turns every bad field into one.
#include "engine/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <filesystem>
#include <fstream>
#include <limits>

#include "../records/MonoPeer.h"
#include "../records/TempContentDir.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace vornix {
namespace {

using engine::LogLevel;

TEST(ContentCheck, ReportLogsEveryErrorAndTheSceneThatDoesNotStart) {
    engine::Log::ClearCapture();
    engine::ContentCheck check;
    // A check without errors lets the scene start and writes nothing to the log.
    EXPECT_TRUE(check.Report("Level3"));
    EXPECT_TRUE(engine::Log::Captured().empty());

    // Expect hands back its condition and records an error just for a false one, so the text
    // "unused" must not turn up.
    EXPECT_TRUE(check.Expect(true, "levels/Level3.json", "music", "unused"));
    EXPECT_FALSE(check.Expect(false, "levels/Level3.json", "music", "no track named Level99"));
    engine::ContentCheck other;
    other.Fail("catalogues/cars.json", "cars[1].price", "must not be negative");
    // Append brings in the other check's error, which makes the two that the summary line counts.
    check.Append(other);

    EXPECT_FALSE(check.Report("Level3"));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                      "levels/Level3.json: music: no track named Level99"));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                      "catalogues/cars.json: cars[1].price: must not be negative"));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Level3 not started: 2 content errors"));
    EXPECT_TRUE(check.Has("catalogues/cars.json", "cars[1].price"));
    // Has compares the whole field path: "cars[1]" is the start of "cars[1].price" but is not a
    // match.
    EXPECT_FALSE(check.Has("catalogues/cars.json", "cars[1]"));
}

class ContentReaderTest : public testing::TempContentDir {
protected:
    // Each test of this fixture uses the same file name, so the error texts below begin with
    // "x.json".
    void Write(const std::string& text) { WriteFile("x.json", text); }
};

TEST_F(ContentReaderTest, TypedFieldsAndTheirErrors) {
    Write(R"({"n": 3, "big": 3000000000, "f": 1.5, "b": true, "s": "hi",
             "list": [{"k": 1}, {"k": "one"}], "o": {}})");
    engine::ContentCheck check;
    const engine::ContentReader r("x.json", check);
    ASSERT_TRUE(r.Loaded());
    const auto& root = r.Root();
    EXPECT_EQ(r.Int(root, "", "n"), 3);
    // A whole number also reads as a float, so 3 gives 3.0f. The reverse fails below, where 1.5 is
    // refused as an Int.
    EXPECT_EQ(r.Number(root, "", "n"), 3.0f);
    EXPECT_EQ(r.Number(root, "", "f"), 1.5f);
    EXPECT_EQ(r.Bool(root, "", "b"), true);
    EXPECT_EQ(r.String(root, "", "s"), "hi");
    EXPECT_NE(r.Object(root, "", "o"), nullptr);
    const auto* list = r.Array(root, "", "list");
    ASSERT_NE(list, nullptr);
    // Item builds the path of a list entry, such as "list[1]", and the reader joins the field name
    // to it, giving "list[1].k" in the error.
    EXPECT_EQ(r.Int((*list)[0], engine::ContentReader::Item("list", 0), "k"), 1);
    EXPECT_TRUE(check.Ok());

    // Each wrong field is one error at its own path; none of them stops the others.
    EXPECT_EQ(r.Int((*list)[1], engine::ContentReader::Item("list", 1), "k"), std::nullopt);
    EXPECT_EQ(r.Int(root, "", "f"), std::nullopt);
    // 3000000000 is above the int32_t maximum of 2147483647 and must be refused, not wrapped to a
    // negative number.
    EXPECT_EQ(r.Int(root, "", "big"), std::nullopt);
    EXPECT_EQ(r.String(root, "", "missing"), std::nullopt);
    EXPECT_EQ(r.Array(root, "", "o"), nullptr);
    // The list itself is passed where an object belongs, so the error names "list" and not the
    // field "b".
    EXPECT_EQ(r.Bool(*list, "list", "b"), std::nullopt);
    // Errors are kept in the order of the calls, so the indexes below follow the six failed reads
    // above.
    ASSERT_EQ(check.Errors().size(), 6u);
    EXPECT_EQ(check.Errors()[0].Text(), R"(x.json: list[1].k: must be a whole number, not "one")");
    EXPECT_EQ(check.Errors()[1].field, "f");
    EXPECT_EQ(check.Errors()[2].Text(), "x.json: big: is out of range: 3000000000");
    EXPECT_EQ(check.Errors()[3].Text(), "x.json: missing: missing (a text is expected)");
    EXPECT_EQ(check.Errors()[4].field, "o");
    EXPECT_EQ(check.Errors()[5].Text(), "x.json: list: must be an object");
}

TEST_F(ContentReaderTest, NumbersOutsideTheirTypeAndDeepValuesAreErrorsNotWraps) {
    // A wrong value nested deep must not be printed whole in the message.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // 1e39 is past the largest float, about 3.4e38, and -2147483649 is one below the int32_t
    // minimum. -2147483648 is that minimum and must still be read.
    Write(R"({"huge": 1e39, "unsigned": 18446744073709551615, "negative": -2147483649,
             "low": -2147483648, "deep": )" +
          deep + "}");
    engine::ContentCheck check;
    const engine::ContentReader r("x.json", check);
    ASSERT_TRUE(r.Loaded());
    const auto& root = r.Root();
    EXPECT_EQ(r.Number(root, "", "huge"), std::nullopt);
    EXPECT_EQ(r.Int(root, "", "unsigned"), std::nullopt);
    EXPECT_EQ(r.Int(root, "", "negative"), std::nullopt);
    EXPECT_EQ(r.Int(root, "", "low"), std::numeric_limits<int32_t>::min());
    // A hundred nested lists stay under the limit of 128 levels, so the file loads and the error
    // is about the type.
    EXPECT_EQ(r.Int(root, "", "deep"), std::nullopt);
    EXPECT_EQ(r.Number(root, "", "deep"), std::nullopt);
    ASSERT_EQ(check.Errors().size(), 5u);
    EXPECT_EQ(check.Errors()[0].Text(), "x.json: huge: is out of range: 1e+39");
    EXPECT_EQ(check.Errors()[1].Text(), "x.json: unsigned: is out of range: 18446744073709551615");
    EXPECT_EQ(check.Errors()[2].field, "negative");
    EXPECT_EQ(check.Errors()[3].Text(), "x.json: deep: must be a whole number, not a list");
    EXPECT_EQ(check.Errors()[4].Text(), "x.json: deep: must be a number, not a list");
}

TEST_F(ContentReaderTest, UnreadableFilesAreOneErrorEach) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::optional<std::string> text;  // absent: no file
        const char* message;
    };
    // 1e400 does not fit even a double, so the whole file is refused. 1e39 in the test above does
    // fit one, so that file loads and just the read as a float fails.
    const Case cases[] = {
        {std::nullopt, "cannot be read"},
        {"{\"a\": ", "is not valid JSON"},
        {"{\"a\": 1e400}", "is not valid JSON"},
        {"{\"a\": " + deep + "}", "is not valid JSON: nested more than 128 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts without a file; otherwise the case with no text would find the one left
        // by an earlier run of the loop.
        std::filesystem::remove(dir + "/x.json");
        if (c.text) Write(*c.text);
        engine::ContentCheck check;
        const engine::ContentReader r("x.json", check);
        EXPECT_FALSE(r.Loaded());
        EXPECT_TRUE(r.Root().is_null());
        ASSERT_EQ(check.Errors().size(), 1u);
        // A file that does not load has no field to blame, so its single error stands under
        // "(file)".
        EXPECT_EQ(check.Errors()[0].field, "(file)");
        // rfind from position 0 tests for a prefix, which leaves room for details after the
        // expected words.
        EXPECT_EQ(check.Errors()[0].message.rfind(c.message, 0), 0u) << check.Errors()[0].message;
    }
    // A folder where a file should be is named as one.
    std::filesystem::remove(dir + "/x.json");
    std::filesystem::create_directory(dir + "/x.json");
    engine::ContentCheck check;
    const engine::ContentReader r("x.json", check);
    ASSERT_EQ(check.Errors().size(), 1u);
    EXPECT_NE(check.Errors()[0].message.find("it is a directory"), std::string::npos);
}

}  // namespace
}  // namespace vornix
