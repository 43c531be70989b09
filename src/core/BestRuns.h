#pragma once
// The best score and the stars earned on every level of every mode, in their own file
// "BestRuns.json" in the data folder, loaded on first use and written back whole, atomically, by
// an explicit save. A file that cannot be read is kept as it is: play goes on with empty records
// that are never saved over it, and the reason is kept for the player (see LoadError).
//
//     {"version": 1, "runs": [{"mode": "normal", "level": 3, "best": 1250,
//                              "stars": [true, true, false]}],
//      "nearMisses": 42}
// The near misses of every run, finished or not, are kept here too: the profile's layout stays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameModes.h"

namespace vornix {

class BestRuns {
public:
    static constexpr const char* kFileName = "BestRuns.json";
    static constexpr int kVersion = 1;
    static constexpr int kStarsPerLevel = 3;

    struct Entry {
        int32_t Best = 0;
        // A mask of the three stars (finish 1, score 2, the third 4).
        uint8_t Stars = 0;
    };
    struct Recorded {
        bool NewBest = false;
        // The stars earned for the first time.
        uint8_t NewStars = 0;
    };

    static BestRuns& Instance();

    // Nothing recorded for a level reads as a best of 0 and no stars.
    Entry Of(GameModeId mode, int32_t level) const;
    int32_t StarsIn(GameModeId mode) const;
    int32_t StarsInAllModes() const;
    int32_t MostStarsInOneMode() const;
    int32_t NearMisses() const { return _nearMisses; }
    // Adds a run's near misses (held at the largest int32); saves nothing.
    void AddNearMisses(int32_t count);
    // Keeps the higher score and adds the stars; saves nothing.
    Recorded Record(GameModeId mode, int32_t level, int32_t score, uint8_t stars);
    // Writes every record over the file. False, logged and told once per run of failures, when it
    // cannot, or when the file could not be read and is being kept.
    bool Save();
    // True when the file was read (or there was none): what it says is known.
    bool Readable() const { return _loadError.empty(); }

    // A message for the player when the file could not be read; empty otherwise.
    const std::string& LoadError() const { return _loadError; }
    static std::string FilePath();

    // The records in a file's text; absent, with `error` saying why, when it is not one.
    static std::optional<BestRuns> FromJson(std::string_view text, std::string* error);
    std::string ToJson() const;

    static void ResetForTests();

private:
    static std::optional<BestRuns> Load();
    static Entry* Slot(BestRuns& runs, GameModeId mode, int32_t level);

    std::array<std::array<Entry, kLevelCount>, kGameModeCount> _entries{};
    int32_t _nearMisses = 0;
    std::string _loadError;
    bool _told = false;
};

}  // namespace vornix
