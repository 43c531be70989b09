#pragma once
// A test fixture that points the data directory at a fresh temporary folder, quiets the log and
// forgets the loaded records before and after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MonoPeer.h"
#include "core/BestRuns.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace vornix::testing {

class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTempDir("vornix-data");
        ASSERT_FALSE(dir.empty());
        engine::Files::SetDataDir(dir);
        engine::Log::SetEcho(false);
        engine::Log::ClearCapture();
        SettingsSystem::ResetForTests();
        SaveSystem::ResetForTests();
        BestRuns::ResetForTests();
    }
    void TearDown() override {
        engine::Files::SetFaultHook(nullptr);
        SettingsSystem::ResetForTests();
        SaveSystem::ResetForTests();
        BestRuns::ResetForTests();
        engine::Files::ResetDataDir();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

}  // namespace vornix::testing
