// The Settings and About windows, the permanent shield offer and the menu's own content file, in
// the real menu scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuHarness.h"
#include "audio/AudioManager.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/AudioPlayer.h"
#include "engine/ContentCheck.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/MenuParts.h"

namespace vornix::testing {
namespace {

// Presses the menu's own buttons and compares what the player sees with what lies behind it: a
// switch's label with the audio players and the stored settings, a link with the addresses opened,
// the shield's button, price and badge with the stored profile. Content overrides come before the
// scene load, because the menu under test is built from them. Controls are looked up among active
// objects, so a window has to be opened before its parts are read or pressed.
const engine::Color kOnGreen{0, 1, 0, 1};
const engine::Color kOffRed{1, 0, 0, 1};

class SettingsMenuTest : public MenuHarness {
protected:
    // The label is found below the active button and used without a null check, so the window
    // holding the button must be open at the call.
    engine::Label& Switch(const char* button) {
        return *Named(std::string(button) + "/Label")->GetComponent<engine::Label>();
    }
    // Static, like SoundOn, so that its address fits the plain function pointer in the table of
    // switches.
    static bool MusicOn() {
        return AudioManager::Instance()->MusicPlayer(MusicNames::MainMenuTheme)->IsEnabled();
    }
    // Looks at the first sound alone, so the list must not be empty.
    static bool SoundOn() { return AudioManager::Instance()->Sounds.front().Source->IsEnabled(); }
};

TEST_F(SettingsMenuTest, SwitchesFlipThePlayersShowTheStateAndSave) {
    OpenMenu();
    Click("SettingsButton");  // the labels are right in the frame that shows the window
    struct Case {
        const char* button;
        bool (*players)();
        // A pointer to the member lets one loop check either setting in the freshly loaded data.
        bool SettingsData::*setting;
    };
    for (const Case c : {Case{"ToggleMusicButton", &MusicOn, &SettingsData::MusicEnabled},
                         Case{"ToggleSoundButton", &SoundOn, &SettingsData::SoundsEnabled}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Switch(c.button).text, "ON");
        EXPECT_EQ(Switch(c.button).color, kOnGreen);
        Click(c.button);
        EXPECT_FALSE(c.players());
        EXPECT_FALSE(SettingsSystem::LoadSettings().value().*c.setting);
        EXPECT_EQ(Switch(c.button).text, "OFF");
        EXPECT_EQ(Switch(c.button).color, kOffRed);
        // The second press shows that the switch works both ways, and leaves the setting on as it
        // was found.
        Click(c.button);
        EXPECT_TRUE(c.players());
        EXPECT_TRUE(SettingsSystem::LoadSettings().value().*c.setting);
        EXPECT_EQ(Switch(c.button).text, "ON");
    }
    // The About window has a button of the same name, so the path names the window too.
    Click("SettingsPanel/BackToMainMenuButton");
    EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(SettingsMenuTest, SoundSwitchedOffInTheMenuSilencesTheNextLevelsEngine) {
    OpenMenu();
    Click("SettingsButton");
    Click("ToggleSoundButton");
    Click("SettingsPanel/BackToMainMenuButton");
    Click("ContinueGameButton");
    Frames(1);
    // Stops here if the level did not load, as the next line uses its player object unchecked.
    ASSERT_EQ(Engine().ActiveSceneName(), "Level1");
    EXPECT_FALSE(Named("Player")->GetComponent<engine::AudioPlayer>()->IsEnabled());

    // A new visit shows the stored state.
    Load("MainMenu");
    Frames(1);
    Click("SettingsButton");
    EXPECT_EQ(Switch("ToggleSoundButton").text, "OFF");
    // Music was not touched, so its ON shows that the two settings are stored apart.
    EXPECT_EQ(Switch("ToggleMusicButton").text, "ON");
}

TEST_F(SettingsMenuTest, AboutOffersItsLinkOnlyWhenThereIsOneAndCloses) {
    for (const std::string url : {"", "https://a.example/"}) {
        SCOPED_TRACE(url);
        OverrideContent("menus.json", R"({"storeDetailsPage": "", "websiteUrl": ")" + url +
                                          R"(", "shieldPrice": 100,
        "confirmPurchaseAbove": 0})");
        // The list is static and would still hold the address opened by an earlier test.
        OpenedUrls().clear();
        OpenMenu();
        Click("AboutButton");
        ASSERT_TRUE(Shown("AboutPanel"));
        EXPECT_EQ(Shown("OpenURLButton"), !url.empty()) << "a link must lead somewhere";
        if (!url.empty()) {
            Click("OpenURLButton");
            EXPECT_EQ(OpenedUrls(), std::vector<std::string>{url});
        }
        Click("AboutPanel/BackToMainMenuButton");
        EXPECT_FALSE(Shown("AboutPanel"));
    }
}

TEST_F(SettingsMenuTest, ShieldIsSoldOnceAtItsPriceNotOneBelow) {
    engine::ContentCheck check;
    MenuSettings settings;
    ASSERT_TRUE(LoadMenuSettings(check, settings));
    // Taken from the game's own file, so the test follows a change of price. At a price of 100,
    // money of 99 leaves the button unpressable, while 100 buys and leaves 0.
    const int32_t price = settings.shieldPrice;
    const auto openUpgrades = [&](int32_t money) {
        OpenMenu([&](ProfileData& p) { p.Money = money; });
        Click("CarTuningButton");
        Settle();
        Click("BuyUpgradesButton");
        Frames(1);
    };
    openUpgrades(price - 1);
    ASSERT_GT(price, 0);
    EXPECT_EQ(LabelNamed("PriceText")->text, std::to_string(price) + "$");
    EXPECT_FALSE(Pressable("BuyPermanentShieldButton"));
    EXPECT_FALSE(Shown("ShieldOwnedBadge"));

    openUpgrades(price);
    ASSERT_TRUE(Pressable("BuyPermanentShieldButton"));
    Click("BuyPermanentShieldButton");
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 0);
    EXPECT_TRUE(SaveSystem::LoadProfile()->ShieldPurchased);
    EXPECT_FALSE(Shown("BuyPermanentShieldButton"));
    EXPECT_FALSE(Shown("PriceText"));
    EXPECT_TRUE(Shown("ShieldOwnedBadge"));

    // Owned: neither the button nor the price on the next visit, but the badge.
    openUpgrades(price * 3);
    // With three times the price in hand, lack of money cannot be why the button is gone.
    EXPECT_FALSE(Shown("BuyPermanentShieldButton"));
    EXPECT_FALSE(Shown("PriceText"));
    EXPECT_TRUE(Shown("ShieldOwnedBadge"));
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, price * 3);
}

TEST_F(SettingsMenuTest, LinkThatIsNotAWebAddressIsAContentError) {
    // The second link is valid, so the error has to come from storeDetailsPage.
    OverrideContent(
        "menus.json",
        R"({"storeDetailsPage": "file:///etc/passwd", "websiteUrl": "https://a.example/",
                        "shieldPrice": 100,
        "confirmPurchaseAbove": 0})");
    engine::Log::ClearCapture();
    Load("MainMenu");
    Frames(1);
    EXPECT_FALSE(Shown("MainPanel"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "menus.json"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "storeDetailsPage"));
}

}  // namespace
}  // namespace vornix::testing
