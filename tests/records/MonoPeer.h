#pragma once
// The reference serializer as a test peer: a small C# program built with mcs at test time.
#include <string>
#include <vector>

#include "engine/Files.h"

namespace vornix::testing {

// Empty when mono and mcs are installed; otherwise why the peer cannot run.
std::string MonoMissing();
// Builds <build>/records-peer/Vornix.exe from tests/records/RecordsPeer.cs when it is missing or
// older than the source; returns its path, or empty with `error` set.
std::string PeerExecutable(std::string* error);
// Runs the peer with the arguments; returns its exit code, its output in `output`.
int RunPeer(const std::vector<std::string>& args, std::string* output);

// A fresh empty directory under the system's temporary directory.
std::string FreshTempDir(const std::string& prefix);
engine::Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const engine::Bytes& bytes);

}  // namespace vornix::testing

#define VORNIX_REQUIRE_MONO()                                                       \
    do {                                                                            \
        if (const std::string why = ::vornix::testing::MonoMissing(); !why.empty()) \
            GTEST_SKIP() << "the reference serializer is not available: " << why;   \
    } while (0)
