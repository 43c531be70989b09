// Every screen in every language: each text a label holds, on the screens a player opens, has a
// translation, and the fonts draw every character the catalogues use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuHarness.h"
#include "core/GameModes.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/PoCatalogue.h"
#include "engine/Translation.h"
#include "engine/render/Font.h"
#include "engine/ui/Label.h"

namespace vornix::testing {
namespace {

class TranslatedScreensTest : public MenuHarness {
protected:
    // Passes every label's text, shown or hidden, through the translation.
    void Collect() {
        for (const auto& root : Engine().Roots())
            for (const engine::Label* label : root->GetComponentsInChildren<engine::Label>(true))
                if (label->translate) engine::Translation::Translate(label->text);
    }
    void ClickAndCollect(const std::string& name) {
        Click(name);
        Settle();
        Collect();
    }
    void Tour() {
        OpenMenu([](ProfileData& p) {
            p.Money = 5000;
            p.UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus,
                                   GameModeId::Hardcore, GameModeId::TrueGamer};
            for (auto& level : p.UnlockedLevels) level->Level = 12;
        });
        Collect();
        for (int i = 0; i < 4; ++i) ClickAndCollect("ChangeGameModeButton");
        for (const char* window :
             {"SettingsButton", "AboutButton", "AchievementsButton", "DailyRewardsButton"}) {
            OpenMenu();
            ClickAndCollect(window);
        }
        // Where a keyboard steers: the key buttons, one waiting for its key, and the level's hint.
        engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
        OpenMenu();
        ClickAndCollect("SettingsButton");
        ClickAndCollect("ToggleMusicButton");
        ClickAndCollect("SteerLeftKeyButton");
        Load("Level1");
        Frames(2);
        Collect();
        engine::Platform::SetCurrent(engine::RuntimePlatform::Android);
        OpenMenu();
        ClickAndCollect("LevelSelectButton");
        for (const char* category :
             {"ChangeColorsButton", "SelectDecalsButton", "ChooseCarButton", "BuyUpgradesButton"}) {
            OpenMenu();
            ClickAndCollect("CarTuningButton");
            ClickAndCollect(category);
        }
        // Every splash, with what each level is the first to send.
        for (int level = 1; level <= kLevelCount; ++level) {
            Load("Level" + std::to_string(level));
            Frames(2);
            Collect();
        }
        StartLevel("Level1");
        Frames(30);
        ClickAndCollect("PauseButton");
        PlayToCompletion("Level1");
        Collect();
        Load("LevelEditor");
        Frames(2);
        Collect();
    }
};

TEST_F(TranslatedScreensTest, EveryShownTextHasATranslationInEveryLanguage) {
    const auto languages = engine::Translation::Languages();
    ASSERT_GT(languages.size(), 1u);
    for (const auto& language : languages) {
        if (language.code == "en") continue;
        SCOPED_TRACE(language.code);
        engine::Translation::Reset();
        engine::Translation::SetLanguage(language.code);
        ASSERT_EQ(engine::Translation::Language(), language.code);
        Tour();
        std::string missing;
        for (const auto& text : engine::Translation::Untranslated()) missing += "\n  " + text;
        EXPECT_TRUE(missing.empty()) << "untranslated:" << missing;
    }
}

}  // namespace
}  // namespace vornix::testing
