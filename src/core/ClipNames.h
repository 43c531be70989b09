#pragma once
// Names of the game's sounds and of the music clips, as the audio manager's entries are named.
namespace vornix {

struct ClipNames {
    static constexpr const char* BUTTON_SOUND = "ButtonPressed";
    static constexpr const char* BUTTON_BACK = "ButtonBack";
    static constexpr const char* CASH_SOUND = "CashSound";
    static constexpr const char* SPRAY_SOUND = "SpraySound";
    static constexpr const char* SCREWDRIVER_SOUND = "Screwdriver";
    static constexpr const char* SLIDE_SOUND = "Slide";
    static constexpr const char* RUNAWAY_SOUND = "Runaway";
    static constexpr const char* SPIN_SOUND = "Spin";
    static constexpr const char* LANE_SWISH = "LaneSwish";
    static constexpr const char* NEAR_MISS_WHOOSH = "NearMissWhoosh";
    static constexpr const char* MAINMENU_THEME = "MainMenuTheme";
    static constexpr const char* LEVEL1_THEME = "Level1";
    static constexpr const char* LEVEL3_THEME = "Level3";
};

}  // namespace vornix
