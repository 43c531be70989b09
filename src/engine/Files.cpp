#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::Files {
namespace {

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

std::string EnvironmentDataDir() {
    if (const char* v = std::getenv("VORNIX_DATA_DIR"); v && *v) return v;
#ifdef __EMSCRIPTEN__
    return "/vornix";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/vornix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vornix";
    return "vornix-data";
#endif
}

std::string ExecutableDir() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
#endif
    return ".";
}

// Art and content sit beside the executable in a build tree, and in ../share/vornix once the game
// is installed (bin/vornix).
std::string GameDataRoot(const char* probe) {
    const std::string exe = ExecutableDir();
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(exe) / probe, ec)) return exe;
    const std::string installed = (std::filesystem::path(exe) / ".." / "share" / "vornix").string();
    if (std::filesystem::is_directory(std::filesystem::path(installed) / probe, ec))
        return installed;
    return exe;
}

}  // namespace

const std::string& DataDir() {
    std::string& dir = DataDirStorage();
    if (dir.empty()) dir = EnvironmentDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void SetDataDir(std::string dir) {
    DataDirStorage() = std::move(dir);
}
void ResetDataDir() {
    DataDirStorage().clear();
}

std::string Join(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<Bytes> Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return data;
}

bool WriteAtomic(const std::string& path, const Bytes& data, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + path + ": " + std::strerror(errno);
        return false;
    };
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create");
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot flush");
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot replace");
    }
#ifndef __EMSCRIPTEN__
    // Make the rename itself durable.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const int dfd =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
#endif
    if (Hook()) Hook()(path);
    return true;
}

void SetWriteHook(WriteHook hook) {
    Hook() = hook;
}

const std::string& AssetsDir() {
    std::string& dir = AssetsDirStorage();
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
