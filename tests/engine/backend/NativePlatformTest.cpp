/*
 * Checks that opening a web address leaves no child process behind. A fake xdg-open script, put
 * first on PATH, writes its argument to a file; the test then polls /proc until this process has
 * no children and compares the recorded address.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../../records/MonoPeer.h"
#include "engine/backend/PlatformServices.h"

namespace engine {
namespace {

// Children of this process still in the process table (running or zombies).
int Children() {
    int count = 0;
    const std::string me = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // A process can vanish between the listing and this open; the stream then yields no lines
        // and the entry is skipped.
        std::ifstream status(entry.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("PPid:", 0) == 0) {
                if (line.substr(line.find_first_not_of(" \t", 5)) == me) ++count;
                break;
            }
    }
    return count;
}

TEST(NativePlatformTest, OpenedAddressesLeaveNoZombies) {
    const std::string dir = vornix::testing::FreshTempDir("vornix-opener");
    const std::string opener = dir + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/opened\"\n";
    ::chmod(opener.c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir + ":" + path).c_str(), 1);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(backend::OpenUrl("https://example.org/?a=1"));
    // Waits up to 200 * 10 ms, two seconds, since the openers may finish after OpenUrl returns.
    for (int wait = 0; wait < 200 && Children() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Children(), 0);
    std::ifstream opened(dir + "/opened");
    std::string url;
    std::getline(opened, url);
    EXPECT_EQ(url, "https://example.org/?a=1");

    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
