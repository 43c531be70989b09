// A damaged profile: the player is told which file and where, and the file stays as it was.
#include <gtest/gtest.h>

#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "core/UnreadableFiles.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Notice.h"

namespace vornix {
namespace {

// Uses the ordinary data folder without a temporary one, so it has to remove the junk profile and
// reset both systems at its end, or later tests would meet them.
TEST(UnreadableFilesTest, NoticeNamesTheFileAndItsFolderAndTheFileIsKept) {
    SettingsSystem::ResetForTests();
    SaveSystem::ResetForTests();
    engine::Engine engine;
    engine.RegisterScene("S", [](engine::Engine&) {});
    engine.LoadSceneNow("S");
    EXPECT_FALSE(ReportUnreadableFiles(engine)) << "fresh files are no problem";
    EXPECT_FALSE(engine::Notice::IsShowing(engine));

    // The first report cached freshly created files. Unless both are dropped, the junk written
    // below would never be read.
    SettingsSystem::ResetForTests();
    SaveSystem::ResetForTests();
    const std::string path = SaveSystem::FilePath();
    const std::string junk = "this is not a profile";
    ASSERT_TRUE(engine::Files::WriteAtomic(path, engine::Bytes(junk.begin(), junk.end())));
    // Keeps the log search below to what this report writes.
    engine::Log::ClearCapture();
    EXPECT_TRUE(ReportUnreadableFiles(engine));
    engine::Object* notice = engine.FindByName("Notice");
    ASSERT_NE(notice, nullptr);
    // The player reads what happened and what the game does; the file and folder are in the log.
    const std::string text = notice->FindPath("Panel/Message")->GetComponent<engine::Label>()->text;
    EXPECT_EQ(text, "Your progress could not be read; it is kept safe and the game starts fresh.");
    // The file name and the folder may be on different lines, so all of them are joined before
    // searching.
    std::string logged;
    for (const engine::LogLine& line : engine::Log::Captured()) logged += line.text + "\n";
    EXPECT_NE(logged.find("PlayerData.save"), std::string::npos) << logged;
    EXPECT_NE(logged.find(engine::Files::DataDir()), std::string::npos) << logged;
    // Play goes on with the changed value in memory, but saving is refused, and the bytes read
    // back below are still the junk.
    SaveSystem::Instance().Money += 5;
    EXPECT_FALSE(SaveSystem::Save());
    auto bytes = engine::Files::Read(path);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), junk);

    engine.FindByName("NoticeOkButton")->GetComponent<engine::Button>()->Click();
    // The closed notice is looked for only after a frame has run.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(engine::Notice::IsShowing(engine));
    std::remove(path.c_str());
    SettingsSystem::ResetForTests();
    SaveSystem::ResetForTests();
}

}  // namespace
}  // namespace vornix
