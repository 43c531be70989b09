/*
 * Builds the C# records program with mcs when needed and runs it under mono, so that tests can
 * compare its files with the game's own. RunPeer gets the path from PeerExecutable, quotes it with
 * the arguments and passes the command to a shell through Run, which collects the output and exit
 * code. The remaining helpers make temporary directories and move raw bytes to and from files.
 */
#include "MonoPeer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vornix::testing {
namespace fs = std::filesystem;

namespace {
constexpr const char* kMcs = "/usr/bin/mcs";
constexpr const char* kMono = "/usr/bin/mono";

// Inside single quotes the shell takes every character literally except the quote itself, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Error output is merged into the returned text, so compiler messages reach the caller. The result
// is the exit code, or -1 if the command could not be started or did not exit normally.
int Run(const std::string& command, std::string* output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf;
    std::string text;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) text.append(buf.data(), n);
    const int status = ::pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// An empty string means that both tools can be run; otherwise the text names the first one
// missing.
std::string MonoMissing() {
    if (::access(kMono, X_OK) != 0) return std::string(kMono) + " is not installed (mono-runtime)";
    if (::access(kMcs, X_OK) != 0) return std::string(kMcs) + " is not installed (mono-mcs)";
    return {};
}

std::string PeerExecutable(std::string* error) {
    const fs::path source = fs::path(VORNIX_SOURCE_DIR) / "tests/records/RecordsPeer.cs";
    const fs::path dir = fs::path(VORNIX_BINARY_DIR) / "records-peer";
    const fs::path exe = dir / "Vornix.exe";
    std::error_code ec;
    // The program is built again only when it is absent or older than its source.
    if (fs::exists(exe, ec) && fs::last_write_time(exe, ec) >= fs::last_write_time(source, ec))
        return exe.string();
    // Tests run in parallel processes: build privately, then rename into place. The output file
    // is named Vornix.exe so that the assembly, and the library in the stream, is "Vornix".
    const fs::path privateDir = dir / ("build-" + std::to_string(::getpid()));
    fs::create_directories(privateDir, ec);
    std::string out;
    const int rc =
        Run(std::string(kMcs) + " -nologo -out:" + Quote((privateDir / "Vornix.exe").string()) +
                " " + Quote(source.string()),
            &out);
    if (rc != 0) {
        if (error) *error = "mcs failed: " + out;
        return {};
    }
    // Both paths lie under one directory, so the rename puts the finished program in place in one
    // step and other test processes never see a half-written one.
    fs::rename(privateDir / "Vornix.exe", exe, ec);
    fs::remove_all(privateDir, ec);
    if (ec) {
        if (error) *error = "cannot place " + exe.string() + ": " + ec.message();
        return {};
    }
    return exe.string();
}

int RunPeer(const std::vector<std::string>& args, std::string* output) {
    std::string error;
    const std::string exe = PeerExecutable(&error);
    if (exe.empty()) {
        // When the build fails, its message takes the place of the program's output, and -1 is
        // returned without running anything.
        if (output) *output = error;
        return -1;
    }
    std::string command = std::string(kMono) + " " + Quote(exe);
    for (const std::string& a : args) command += " " + Quote(a);
    return Run(command, output);
}

std::string FreshTempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in the string itself, so afterwards the pattern holds
    // the real directory name. An empty result means failure.
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

engine::Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses stop the line from being parsed as a function declaration. A file that
    // cannot be opened gives empty bytes, not an error.
    return engine::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const engine::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vornix::testing
