/*
 * Checks file status, reading, atomic writing and the data folder against real files in a
 * temporary folder that is set up before each test and removed after it. InjectFault makes one
 * kind of operation fail with a chosen errno, in place of a broken disk or a refused permission.
 * The fault is global and holds until it is replaced, so the loops set it anew for each case, and
 * TearDown takes the hook out.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "../records/MonoPeer.h"
#include "FaultInjection.h"

namespace engine {
namespace {

using Files::FileOp;
using Files::PathKind;
using testing::InjectFault;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vornix::testing::FreshTempDir("vornix-files");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        Files::SetFaultHook(nullptr);
        std::error_code ec;
        // The form with an error code does not throw, so a failed clean-up cannot end the test
        // run.
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        vornix::testing::WriteBytes(Path(name), Bytes(text.begin(), text.end()));
    }
    std::string Text(const std::string& path) const {
        const Bytes b = vornix::testing::ReadBytes(path);
        return {b.begin(), b.end()};
    }

    std::string dir;
};

// Only "nothing there" is missing: every other failure keeps the file out of reach of a writer
// of defaults.
TEST_F(FilesTest, StatusTellsMissingApartFromUnreachable) {
    Write("file", "x");
    std::filesystem::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    // The link exists but its target does not, as when the drive that holds the save is not
    // mounted.
    std::filesystem::create_symlink(Path("unmounted/save"), Path("link"));
    struct Case {
        std::string path;
        int fault;
        PathKind kind;
        const char* reason;
    };
    // The path "none" appears twice: without a fault it is Missing, but with ENOTDIR it is
    // Unreachable, because that error does not prove there is no file.
    const Case cases[] = {
        {Path("none"), 0, PathKind::Missing, ""},
        {Path("file"), 0, PathKind::File, ""},
        {Path("folder"), 0, PathKind::Directory, "it is a directory"},
        {Path("fifo"), 0, PathKind::Other, "not a regular file"},
        {Path("file"), EIO, PathKind::Unreachable, "Input/output error"},
        {Path("file"), EACCES, PathKind::Unreachable, "Permission denied"},
        {Path("none"), ENOTDIR, PathKind::Unreachable, "Not a directory"},
        {Path("link"), 0, PathKind::Unreachable, "unmounted/save, which is not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " fault " + std::to_string(c.fault));
        // A fault of 0 also clears the one left by the case before.
        InjectFault(FileOp::Status, c.fault);
        const Files::PathStatus s = Files::Status(c.path);
        EXPECT_EQ(s.kind, c.kind);
        // An empty expected reason is found in any text, so the Missing and File cases check the
        // kind alone.
        EXPECT_NE(s.reason.find(c.reason), std::string::npos) << s.reason;
        EXPECT_EQ(Files::Exists(c.path), c.kind == PathKind::File);
    }
}

TEST_F(FilesTest, ReadFailuresAreReportedNeverThrown) {
    Write("file", "hello");
    std::filesystem::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);  // must not block the reader
    struct Case {
        std::string path;
        FileOp op;
        int fault;
        size_t limit;
        const char* reason;
    };
    // The file holds five bytes, so a limit of 4 refuses it, while the limit of 5 further down
    // lets it through.
    const Case cases[] = {
        {Path("none"), FileOp::Read, 0, Files::kReadLimit, "No such file"},
        {Path("folder"), FileOp::Read, 0, Files::kReadLimit, "is a directory"},
        {Path("fifo"), FileOp::Read, 0, Files::kReadLimit, "not a regular file"},
        {Path("file"), FileOp::Read, 0, 4, "more than the 4"},
        {Path("file"), FileOp::Read, EIO, Files::kReadLimit, "Input/output error"},
        {Path("file"), FileOp::Open, EACCES, Files::kReadLimit, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.reason);
        InjectFault(c.op, c.fault);
        std::string error;
        std::optional<Bytes> bytes;
        ASSERT_NO_THROW(bytes = Files::Read(c.path, &error, c.limit));
        EXPECT_FALSE(bytes.has_value());
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // An error of 0 removes the hook whatever the operation, so this also ends the Open fault of
    // the last case.
    InjectFault(FileOp::Read, 0);
    // The limit is inclusive, and the caller may pass null when it does not want the error text.
    const auto exact = Files::Read(Path("file"), nullptr, 5);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(std::string(exact->begin(), exact->end()), "hello");
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    Write("save", "old");
    // These are the stages of a safe replacement in order: open a temporary file, write it, sync
    // it, rename it over the old one. A failure at each of them must leave the old content in
    // place.
    for (const FileOp op : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        InjectFault(op, ENOSPC);
        std::string error;
        EXPECT_FALSE(Files::WriteAtomic(Path("save"), Bytes{'n', 'e', 'w'}, &error));
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(Text(Path("save")), "old");
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
        // The one entry is "save" itself; a temporary file left behind would make it two.
        EXPECT_EQ(entries, 1);
    }
}

// A link planted where an old save put its temporary file is removed, not written through.
TEST_F(FilesTest, PlantedTemporaryLinkIsRemovedAndItsTargetKept) {
    Write("victim", "keep me");
    Write("save", "old");
    for (const char* planted : {"save.tmp", "save.tmp.AAAAAA"})
        std::filesystem::create_symlink(Path("victim"), Path(planted));
    // The new content must end up in "save", with neither planted link followed on the way.
    ASSERT_TRUE(Files::WriteAtomic(Path("save"), Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(Text(Path("save")), "new");
    EXPECT_EQ(Text(Path("victim")), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(Path("save.tmp")));
    EXPECT_FALSE(std::filesystem::is_symlink(Path("save.tmp.AAAAAA")));
}

// A player who keeps the save elsewhere through a link keeps the link.
TEST_F(FilesTest, SaveThroughALinkReplacesItsTarget) {
    std::filesystem::create_directory(Path("elsewhere"));
    Write("elsewhere/real", "old");
    ::chmod(Path("elsewhere/real").c_str(), 0640);
    // A relative link target is resolved from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("elsewhere/real", Path("save"));
    ASSERT_TRUE(Files::WriteAtomic(Path("save"), Bytes{'n', 'e', 'w'}));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("save")));
    EXPECT_EQ(Text(Path("elsewhere/real")), "new");
    struct stat st {};
    ASSERT_EQ(::stat(Path("elsewhere/real").c_str(), &st), 0);
    // The replaced file keeps the 0640 set on the old one; the mask leaves out the bits for the
    // file type.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FilesTest, RelativeDataFolderIsMadeFull) {
    const std::string cwd = std::filesystem::current_path().string();
    // The path is made absolute and its "some/.." cancels out, so no folder named "some" is
    // needed.
    Files::SetDataDir("some/../saves");
    EXPECT_EQ(Files::DataDir(), cwd + "/saves");
    std::filesystem::remove(cwd + "/saves");
    // The data folder is shared by the whole program, so it is put back for the tests that follow.
    Files::ResetDataDir();
}

}  // namespace
}  // namespace engine
