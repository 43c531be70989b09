#pragma once
// A test fixture that points the content folder at a fresh temporary folder for hand-written
// content files, and back at the build's copy afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MonoPeer.h"
#include "engine/Files.h"

namespace vornix::testing {

class TempContentDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTempDir("vornix-content");
        ASSERT_FALSE(dir.empty());
        engine::Files::SetContentDir(dir);
    }
    void TearDown() override {
        engine::Files::SetContentDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Writes `text` to `file` (a path inside the content folder; its folders must exist).
    void WriteFile(const std::string& file, const std::string& text) {
        std::ofstream(dir + "/" + file) << text;
    }

    std::string dir;
};

}  // namespace vornix::testing
