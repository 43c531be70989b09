/*
 * Turns one level's JSON file into a LevelDefinition, recording problems through a ContentReader
 * and carrying on, so one load can report many of them. The scalar parameters are read first,
 * because the lane count must be settled before the schedules check their rows against it.
 * ReadSchedule walks each list and passes every object in it to a lambda, which fills a row or
 * refuses it. Values out of range are recorded but mostly kept, so a returned level may still hold
 * them and only the check tells.
 */
#include "scenes/LevelFile.h"

#include "world/ContentCheck.h"

namespace vornix {
namespace {

using Json = ContentReader::Json;

// Reads one optional schedule: a missing key is an empty schedule, anything else must be a list
// of objects; `row` reads each element and returns false when it is unusable.
template <class Row, class ReadRow>
void ReadSchedule(const ContentReader& in, const char* key, std::vector<Row>& out,
                  ReadRow readRow) {
    const Json& root = in.Root();
    if (!root.contains(key)) return;
    const Json* list = in.Array(root, "", key);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = ContentReader::Item(key, i);
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            in.Fail(path, "must be an object");
            continue;
        }
        // Refused rows are left out, so positions in `out` can differ from those in the file: if
        // item 1 of three is refused, item 2 lands at index 1. Failure paths use the file's index.
        Row row;
        if (readRow(item, path, row)) out.push_back(std::move(row));
    }
}

// Lanes count from 0, so with 3 lanes 0 to 2 pass and 3 is recorded. The lane is not corrected and
// the row is still kept.
void CheckLane(const ContentReader& in, const std::string& path, int32_t lane, int32_t lanes) {
    if (lane < 0 || lane >= lanes)
        in.Fail(ContentReader::Field(path, "lane"), std::to_string(lane) + " is outside the " +
                                                        std::to_string(lanes) + " lanes (0 to " +
                                                        std::to_string(lanes - 1) + ")");
}

void CheckPositive(const ContentReader& in, const std::string& field, float value) {
    // Written as a negation so that NaN fails too; `value <= 0` would let it through.
    if (!(value > 0)) in.Fail(field, "must be greater than 0, not " + std::to_string(value));
}

}  // namespace

std::string LevelFileName(int32_t number) {
    return "levels/Level" + std::to_string(number) + ".json";
}

std::optional<LevelDefinition> LoadLevelDefinition(int32_t number, ContentCheck& check) {
    ContentReader in(LevelFileName(number), check);
    if (!in.Loaded()) return std::nullopt;
    const Json& root = in.Root();
    if (!root.is_object()) {
        in.Fail("", "must be an object");
        return std::nullopt;
    }
    LevelDefinition level;
    level.File = in.File();
    // Falling back to the requested number keeps an unread field from raising the mismatch below.
    // On a real mismatch the file's number stays in the level.
    level.Number = in.Int(root, "", "number").value_or(number);
    if (level.Number != number)
        in.Fail("number", std::to_string(level.Number) + " does not match the file's level " +
                              std::to_string(number));
    // Here and below the fallback is the value the struct already holds, so the defaults live in
    // LevelDefinition: 4 for this one.
    level.ScrollSpeed = in.Number(root, "", "scrollSpeed").value_or(level.ScrollSpeed);
    CheckPositive(in, "scrollSpeed", level.ScrollSpeed);
    level.LevelTime = in.Number(root, "", "levelTime").value_or(level.LevelTime);
    CheckPositive(in, "levelTime", level.LevelTime);
    level.Music = in.String(root, "", "music").value_or("");
    level.MusicStartPosition =
        in.Number(root, "", "musicStartPosition").value_or(level.MusicStartPosition);
    if (level.MusicStartPosition < 0) in.Fail("musicStartPosition", "must not be negative");
    level.MoneyReward = in.Int(root, "", "moneyReward").value_or(level.MoneyReward);
    if (level.MoneyReward < 0) in.Fail("moneyReward", "must not be negative");
    level.Darkness = in.Bool(root, "", "darkness").value_or(level.Darkness);
    level.LaneCount = in.Int(root, "", "lanes").value_or(level.LaneCount);
    if (level.LaneCount < kMinLanes || level.LaneCount > kMaxLanes) {
        in.Fail("lanes", std::to_string(level.LaneCount) + " lanes: a road has " +
                             std::to_string(kMinLanes) + " to " + std::to_string(kMaxLanes));
        // Clamped only after the message has quoted the authored count. The rows are then checked
        // against a possible road: 7 lanes become 4, so a row in lane 3 passes and one in lane 4
        // fails.
        level.LaneCount = std::max(kMinLanes, std::min(kMaxLanes, level.LaneCount));
    }
    const int32_t lanes = level.LaneCount;

    ReadSchedule(
        in, "enemies", level.Enemies, [&](const Json& o, const std::string& p, EnemyRow& r) {
            const auto car = in.String(o, p, "car");
            const auto time = in.Number(o, p, "time");
            const auto lane = in.Int(o, p, "lane");
            const auto speed = in.Number(o, p, "speed");
            const auto color = in.String(o, p, "color");
            // All five fields are read before this test, so one bad field doesn't keep the others
            // from being read. The test is for presence, not value: lane 0 or time 0 passes.
            if (!car || !time || !lane || !speed || !color) return false;
            const auto parsed = engine::Color::Parse(*color);
            if (!parsed)
                in.Fail(ContentReader::Field(p, "color"), "\"" + *color + "\" is not a colour");
            CheckLane(in, p, *lane, lanes);
            CheckPositive(in, ContentReader::Field(p, "speed"), *speed);
            // An unknown colour is recorded but the row survives in white. The braces fill
            // EnemyRow in declaration order, so reordering its members means reordering these
            // values.
            r = {*car, *time, *lane, *speed, parsed.value_or(engine::Color::White())};
            return true;
        });
    ReadSchedule(in, "police", level.Police,
                 [&](const Json& o, const std::string& p, PoliceRow& r) {
                     const auto car = in.String(o, p, "car");
                     const auto time = in.Number(o, p, "time");
                     const auto lane = in.Int(o, p, "lane");
                     const auto speed = in.Number(o, p, "speed");
                     const auto follow = in.Bool(o, p, "follow");
                     const auto delay = in.Number(o, p, "delay");
                     const auto slow = in.Number(o, p, "slowDuration");
                     // `!follow` asks whether the field was read, so an authored `false` keeps the
                     // row.
                     if (!car || !time || !lane || !speed || !follow || !delay || !slow)
                         return false;
                     CheckLane(in, p, *lane, lanes);
                     CheckPositive(in, ContentReader::Field(p, "speed"), *speed);
                     r = {*car, *time, *lane, *speed, *follow, *delay, *slow};
                     return true;
                 });
    ReadSchedule(in, "obstacles", level.Obstacles,
                 [&](const Json& o, const std::string& p, ObstacleRow& r) {
                     const auto obstacle = in.String(o, p, "obstacle");
                     const auto time = in.Number(o, p, "time");
                     const auto x = in.Number(o, p, "x");
                     if (!obstacle || !time || !x) return false;
                     // Obstacles are placed by x rather than by lane, so no lane check applies.
                     r = {*obstacle, *time, *x};
                     return true;
                 });
    ReadSchedule(in, "pickups", level.Pickups,
                 [&](const Json& o, const std::string& p, PickupRow& r) {
                     const auto type = in.String(o, p, "type");
                     const auto time = in.Number(o, p, "time");
                     const auto lane = in.Int(o, p, "lane");
                     const auto value = in.Number(o, p, "value");
                     if (!type || !time || !lane || !value) return false;
                     CheckLane(in, p, *lane, lanes);
                     r = {*type, *time, *lane, *value};
                     return true;
                 });
    return level;
}

}  // namespace vornix
