/*
 * Resolves the data, assets and content folders and does the reading, checking and replacing of
 * files inside them. The three folder paths and the two hooks are process-wide statics with no
 * locking: a getter fills an empty path on first use, and a setter replaces it. Calls to the
 * system pass errno on to the code right after them, which turns it into text for the caller, so
 * nothing that may change errno can come between. Failures come back as return values with an
 * optional message.
 */
#include "engine/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>

#include "engine/backend/PlatformServices.h"

namespace engine::Files {
namespace {

// An empty string means "not chosen yet" in all three folder stores, and their getters then work
// out the default. Being function-local, the string is built on first call, so it is ready even
// during another file's static initialisation.
std::string& DataDirStorage() {
    static std::string dir;
    return dir;
}

std::string& AssetsDirStorage() {
    static std::string dir;
    return dir;
}

std::string& ContentDirStorage() {
    static std::string dir;
    return dir;
}

WriteHook& Hook() {
    static WriteHook hook = nullptr;
    return hook;
}

FaultHook& Faults() {
    static FaultHook hook = nullptr;
    return hook;
}

// Sets errno and returns true when a test wants this operation to fail.
bool Injected(FileOp op, const std::string& path) {
    // Callers test this before the real call in the same expression, so an injected failure skips
    // the system call and reaches the ordinary error path with errno set.
    if (!Faults()) return false;
    const int e = Faults()(op, path);
    if (e == 0) return false;
    errno = e;
    return true;
}

std::string EnvironmentDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* v = std::getenv("VORNIX_DATA_DIR"); v && *v) return v;
    return backend::DefaultDataDir();
}

std::string Reason(int e) {
    return std::strerror(e);
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", so the result can be opened as a
// folder in each case.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at (the path itself when it is no link). Saves write
// there, so that a link the player made to keep the profile elsewhere keeps working.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // The bound ends a loop of links (a to b, b to a); the path reached after 40 hops is then
    // returned as it stands.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return current;
        // readlink writes no terminating zero, so the length it returned decides where the target
        // ends.
        const std::string target(buf, static_cast<size_t>(n));
        // A relative target counts from the folder holding the link, not from the working folder:
        // /a/b/link pointing to ../c becomes /a/b/../c.
        current = target.front() == '/' ? target : Join(ParentOf(current), target);
    }
    return current;
}

// Temporary files of earlier saves of this file that were killed before their rename. unlink
// removes a planted link itself, never what it points to.
void RemoveStaleTemps(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = name + ".tmp";
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view n(entry->d_name);
        // For "save.json" this takes "save.json.tmp" and "save.json.tmp.Ab12Cd" but leaves
        // "save.json.tmpl" alone. The size test comes first so that the index stays inside the
        // name.
        if (n.starts_with(prefix) && (n.size() == prefix.size() || n[prefix.size()] == '.'))
            ::unlinkat(::dirfd(d), entry->d_name, 0);
    }
    ::closedir(d);
}

// Art and content sit beside the executable in a build tree, and in ../share/vornix once the game
// is installed (bin/vornix).
std::string GameDataRoot(const char* probe) {
    const std::string exe = backend::ExecutableDir();
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(exe) / probe, ec)) return exe;
    const std::string installed = (std::filesystem::path(exe) / ".." / "share" / "vornix").string();
    if (std::filesystem::is_directory(std::filesystem::path(installed) / probe, ec))
        return installed;
    // With neither folder present the caller still gets a path beside the executable, so a later
    // error names a definite place.
    return exe;
}

}  // namespace

const std::string& DataDir() {
    std::string& dir = DataDirStorage();
    // The choice is kept until it is set or reset, while the folder is created again on each call
    // if it has gone. A failure to create it is not reported here; it shows when a file in it is
    // used.
    if (dir.empty()) dir = FullPath(EnvironmentDataDir());
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void SetDataDir(std::string dir) {
    // FullPath leaves an empty string empty, so setting "" acts like ResetDataDir. References
    // handed out earlier by DataDir see the new value, as they refer to this same string.
    DataDirStorage() = FullPath(dir);
}
void ResetDataDir() {
    DataDirStorage().clear();
}

std::string Join(std::string_view dir, std::string_view name) {
    std::string out(dir);
    // An empty folder adds no slash; otherwise the name would turn into a path from the root.
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string FullPath(const std::string& path) {
    // Full paths come back untouched, with any ".." still in them. A relative one is cleaned by
    // text alone, so it need not exist: "x/../saves" in /home/me becomes /home/me/saves.
    if (path.empty() || path.front() == '/') return path;
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return full.lexically_normal().string();
}

PathStatus Status(const std::string& path) {
    struct stat st {};
    const bool failed = Injected(FileOp::Status, path) || ::stat(path.c_str(), &st) != 0;
    if (failed) {
        // Saved at once, since the lstat and access calls below may overwrite errno.
        const int e = errno;
        if (e == ENOENT) {
            // A link to nowhere (a folder on a drive not mounted now) is not a first run.
            struct stat link {};
            if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
                return {PathKind::Unreachable,
                        "it is a link to " + FollowLinks(path) + ", which is not there"};
            return {PathKind::Missing, {}};
        }
        const std::string folder = ParentOf(path);
        // access tells a folder that cannot be searched from other causes of EACCES, so that the
        // message can name the folder.
        if (e == EACCES && ::access(folder.c_str(), X_OK) != 0)
            return {PathKind::Unreachable,
                    "the folder " + FullPath(folder) + " cannot be searched: " + Reason(errno)};
        return {PathKind::Unreachable, "it cannot be checked: " + Reason(e)};
    }
    if (S_ISREG(st.st_mode)) return {PathKind::File, {}};
    if (S_ISDIR(st.st_mode)) return {PathKind::Directory, "it is a directory, not a file"};
    return {PathKind::Other, "it is not a regular file"};
}

bool Exists(const std::string& path) {
    return Status(path).kind == PathKind::File;
}

std::optional<Bytes> Read(const std::string& path, std::string* error, size_t limit) {
    auto fail = [&](const std::string& why) -> std::optional<Bytes> {
        if (error) *error = "cannot read " + path + ": " + why;
        return std::nullopt;
    };
    // Non-blocking open, so that a FIFO given as a file cannot hang the game.
    const int fd = Injected(FileOp::Open, path)
                       ? -1
                       : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(Reason(errno));
    // Closes the descriptor on every way out below, including the exception path.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the checks hold for the very file
    // that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(Reason(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a directory, not a file");
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > limit)
        return fail("it is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(limit) + " such a file may have");
    try {
        // One byte more than fstat said, so that the end shows without growing the buffer.
        Bytes data(static_cast<size_t>(size) + 1);
        size_t done = 0;
        while (true) {
            if (done == data.size()) {
                // The file grew since fstat (or fstat gave no size): read on within the limit.
                if (data.size() > limit) break;
                // Growth stops at one byte over the limit, and that byte proves the file too
                // large. With a limit of 10 and a file that fstat gave as 4, the buffer goes from
                // 5 to 11; if all 11 fill, the loop ends and the check after it refuses the file.
                data.resize(std::min(limit + 1, data.size() + 65536));
            }
            const ssize_t n = Injected(FileOp::Read, path)
                                  ? -1
                                  : ::read(fd, data.data() + done, data.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(Reason(errno));
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        if (done > limit)
            return fail("it is more than the " + std::to_string(limit) +
                        " bytes such a file may have");
        // Drops the spare byte and whatever a file that shrank did not fill.
        data.resize(done);
        return data;
    } catch (const std::bad_alloc&) {
        return fail("not enough memory");
    }
}

bool WriteAtomic(const std::string& path, const Bytes& data, std::string* error) {
    const std::string target = FollowLinks(path);
    const std::string folder = ParentOf(target);
    auto fail = [&](const std::string& what, int e) {
        if (error) *error = what + " " + target + ": " + Reason(e);
        return false;
    };
    // Has to come before mkostemp, as the new temporary's name would match the pattern too.
    RemoveStaleTemps(folder, NameOf(target));
    std::string temp = target + ".tmp.XXXXXX";
    // mkostemp writes the unique name into temp itself, which the later unlink and rename rely on.
    // Being in the target's folder keeps the rename within one directory.
    const int fd = Injected(FileOp::Open, target) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a file beside", errno);
    auto discard = [&](const std::string& what) {
        // close and unlink may change errno, so the cause is kept first.
        const int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what, e);
    };
    // mkostemp makes the file private; a save is as readable as the file it replaces.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    size_t done = 0;
    // write may take only part of the data, so the loop goes on from what was accepted.
    while (done < data.size()) {
        const ssize_t n = Injected(FileOp::Write, target)
                              ? -1
                              : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return discard("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    // The data has to reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file. EINVAL is let through: it means that this kind of file does not support
    // syncing.
    if ((Injected(FileOp::Sync, target) || ::fsync(fd) != 0) && errno != EINVAL)
        return discard("cannot flush");
    // The descriptor is not closed a second time on failure, which is why this path does not use
    // discard.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail("cannot write", e);
    }
    if (Injected(FileOp::Rename, target) || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace", e);
    }
    if (backend::CanSyncFolders()) {
        // Make the rename itself durable.
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Failure to open or sync the folder is ignored, as the new file is already in place and
        // the save counts as done.
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    // The hook gets the path after links were followed, which may differ from the one the caller
    // passed.
    if (Hook()) Hook()(target);
    return true;
}

void RemoveLeftoverTemps() {
    const std::string& dir = DataDir();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    // The suffix mkostemp gives WriteAtomic's temporaries: ".tmp." and six characters.
    constexpr std::string_view kMark = ".tmp.";
    constexpr size_t kUnique = 6;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view n(entry->d_name);
        // At least one character must stand before the mark, which also keeps the subtraction
        // below from wrapping. "a.tmp.Ab12Cd" has 12 characters, so the mark is looked for at 12 -
        // 6 - 5 = 1.
        if (n.size() <= kMark.size() + kUnique) continue;
        if (n.substr(n.size() - kUnique - kMark.size(), kMark.size()) != kMark) continue;
        struct stat st {};
        // Looks at the entry itself, not at what a link points to. Directories with a matching
        // name stay.
        if (::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ::unlinkat(::dirfd(d), entry->d_name, 0);
    }
    ::closedir(d);
}

std::optional<std::string> MakeScratchDir(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return std::nullopt;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    // mkdtemp has replaced the X's in place, so the pattern now holds the real folder's path.
    return pattern;
}

void RemoveScratchDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void SetWriteHook(WriteHook hook) {
    Hook() = hook;
}

void SetFaultHook(FaultHook hook) {
    Faults() = hook;
}

const std::string& AssetsDir() {
    std::string& dir = AssetsDirStorage();
    // Worked out once and then kept; setting an empty path makes the next call look again. Unlike
    // the data folder, it is neither made full nor created.
    if (dir.empty()) {
        if (const char* v = std::getenv("VORNIX_ASSETS_DIR"); v && *v)
            dir = v;
        else
            dir = Join(GameDataRoot("assets"), "assets");
    }
    return dir;
}

void SetAssetsDir(std::string dir) {
    AssetsDirStorage() = std::move(dir);
}

const std::string& ContentDir() {
    std::string& dir = ContentDirStorage();
    if (dir.empty()) {
        if (const char* v = std::getenv("VORNIX_CONTENT_DIR"); v && *v)
            dir = v;
        else
            dir = Join(GameDataRoot("content"), "content");
    }
    return dir;
}

void SetContentDir(std::string dir) {
    ContentDirStorage() = std::move(dir);
}

}  // namespace engine::Files
