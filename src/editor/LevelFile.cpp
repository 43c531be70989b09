/*
 * Turns the JSON of a game level into a LevelDefinition and reports broken rules through the
 * ContentReader. The two loaders at the end differ only in where the text comes from: both build a
 * reader and hand it to ReadLevel, so both are held to the same rules. ReadLevel takes the
 * top-level values first, because the lane count found there bounds the lanes and x positions of
 * the rows that ReadSchedule then collects. A broken rule calls Fail and reading goes on, so one
 * pass can report several problems, and a level that comes back may still have failures recorded
 * against it.
 */
#include "editor/LevelFile.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/ContentCheck.h"

namespace vornix {
namespace {

using Json = engine::ContentReader::Json;

// Reads one optional schedule: a missing key is an empty schedule, anything else must be a list
// of objects; `row` reads each element and returns false when it is unusable.
template <class Row, class ReadRow>
void ReadSchedule(const engine::ContentReader& in, const char* key, std::vector<Row>& out,
                  ReadRow readRow) {
    const Json& root = in.Root();
    if (!root.contains(key)) return;
    const Json* list = in.Array(root, "", key);
    if (!list) return;
    // The index counts every element of the file's list, skipped ones included, so a path in a
    // message points at the file and not at the result. If element 1 of three is not an object,
    // element 2 is still reported as 2 although it lands in out[1].
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = engine::ContentReader::Item(key, i);
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            in.Fail(path, "must be an object");
            continue;
        }
        // Every row is due some seconds into the level, never before it.
        if (const auto time = item.find("time");
            time != item.end() && time->is_number() && time->get<double>() < 0)
            in.Fail(engine::ContentReader::Field(path, "time"), "must not be negative");
        // A negative time has been reported by now but does not drop the row, so the row's own
        // checks still run and show their problems in the same pass.
        Row row;
        if (readRow(item, path, row)) out.push_back(std::move(row));
    }
}

// Lanes count from 0: on a road of 3 lanes, 2 passes and 3 is reported. The check only reports;
// the row keeps the lane it was given.
void CheckLane(const engine::ContentReader& in, const std::string& path, int32_t lane,
               int32_t lanes) {
    if (lane < 0 || lane >= lanes)
        in.Fail(engine::ContentReader::Field(path, "lane"),
                std::to_string(lane) + " is outside the " + std::to_string(lanes) +
                    " lanes (0 to " + std::to_string(lanes - 1) + ")");
}

// Short numbers for messages: 2.5, not 2.500000.
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void CheckPositive(const engine::ContentReader& in, const std::string& field, float value) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; value <= 0 would let it through.
    if (!(value > 0)) in.Fail(field, "must be greater than 0, not " + Text(value));
}

void CheckNotNegative(const engine::ContentReader& in, const std::string& field, float value) {
    // Zero passes here, and NaN is refused by the same negated form as in CheckPositive.
    if (!(value >= 0)) in.Fail(field, "must not be negative, not " + Text(value));
}

// Money is an amount, every other kind a duration in seconds.
void CheckPickupValue(const engine::ContentReader& in, const std::string& field, PickupType kind,
                      float value) {
    // The kind decides the range: an amount of 0 is accepted for money, while a duration of 0 is
    // refused.
    if (kind == PickupType::Money) {
        if (!(value >= 0 && value <= kMaxPickupMoney))
            in.Fail(field, "money from 0 to " + Text(kMaxPickupMoney) + ", not " + Text(value));
    } else if (!(value > 0 && value <= kMaxPickupSeconds)) {
        in.Fail(field,
                "seconds above 0 and at most " + Text(kMaxPickupSeconds) + ", not " + Text(value));
    }
}

}  // namespace

// The path is relative and the number is not padded: 3 gives "levels/Level3.json".
std::string LevelFileName(int32_t number) {
    return "levels/Level" + std::to_string(number) + ".json";
}

namespace {

// Gives nullopt only when there is nothing to read rows from: the content did not load or its root
// is not an object. Any other problem is reported and a level is still returned, so a caller has
// to look at the recorded failures as well as at the result.
std::optional<LevelDefinition> ReadLevel(const engine::ContentReader& in, int32_t number) {
    if (!in.Loaded()) return std::nullopt;
    const Json& root = in.Root();
    if (!root.is_object()) {
        in.Fail("", "must be an object");
        return std::nullopt;
    }
    LevelDefinition level;
    level.File = in.File();
    // Falling back to the requested number keeps an unreadable "number" from also being reported
    // as a mismatch below.
    level.Number = in.Int(root, "", "number").value_or(number);
    if (level.Number != number)
        in.Fail("number", std::to_string(level.Number) + " does not match the file's level " +
                              std::to_string(number));
    // Here and below, value_or with the field itself keeps the default that LevelDefinition starts
    // with.
    level.ScrollSpeed = in.Number(root, "", "scrollSpeed").value_or(level.ScrollSpeed);
    CheckPositive(in, "scrollSpeed", level.ScrollSpeed);
    level.LevelTime = in.Number(root, "", "levelTime").value_or(level.LevelTime);
    CheckPositive(in, "levelTime", level.LevelTime);
    if (level.LevelTime > kMaxLevelTime)
        in.Fail("levelTime",
                "must be at most " + std::to_string(static_cast<int>(kMaxLevelTime)) + " seconds");
    level.Music = in.String(root, "", "music").value_or("");
    level.MusicStartPosition =
        in.Number(root, "", "musicStartPosition").value_or(level.MusicStartPosition);
    if (level.MusicStartPosition < 0 || level.MusicStartPosition > kMaxLevelTime)
        in.Fail(
            "musicStartPosition",
            "must be from 0 to " + std::to_string(static_cast<int>(kMaxLevelTime)) + " seconds");
    level.MoneyReward = in.Int(root, "", "moneyReward").value_or(level.MoneyReward);
    if (level.MoneyReward < 0) in.Fail("moneyReward", "must not be negative");
    level.Darkness = in.Bool(root, "", "darkness").value_or(level.Darkness);
    if (root.contains("scenery")) {
        level.Scenery = in.String(root, "", "scenery").value_or(level.Scenery);
        if (std::find(std::begin(kSceneries), std::end(kSceneries), level.Scenery) ==
            std::end(kSceneries)) {
            in.Fail("scenery", "\"" + level.Scenery + "\" is not a look (meadow, autumn, desert)");
            // After the report the first look takes the place of the unknown one, so the returned
            // level names one from kSceneries.
            level.Scenery = kSceneries[0];
        }
    }
    level.LaneCount = in.Int(root, "", "lanes").value_or(level.LaneCount);
    if (level.LaneCount < kMinLanes || level.LaneCount > kMaxLanes) {
        in.Fail("lanes", std::to_string(level.LaneCount) + " lanes: a road has " +
                             std::to_string(kMinLanes) + " to " + std::to_string(kMaxLanes));
        // Clamped after the report, so the rows below are measured against a road that can exist.
        // Otherwise a lane count of 0 would make every row's lane fail as well.
        level.LaneCount = std::max(kMinLanes, std::min(kMaxLanes, level.LaneCount));
    }
    const int32_t lanes = level.LaneCount;

    ReadSchedule(
        in, "enemies", level.Enemies,
        [&](const Json& o, const std::string& p, AuthoredRow<SpawnEnemyRecord>& r) {
            const auto car = in.String(o, p, "car");
            const auto time = in.Number(o, p, "time");
            const auto lane = in.Int(o, p, "lane");
            const auto speed = in.Number(o, p, "speed");
            const auto color = in.String(o, p, "color");
            // All the fields are read before this test, so the reader gets to look at each of them
            // even when an earlier one is unusable. A row lacking one is dropped; a row with a
            // value out of range is kept.
            if (!car || !time || !lane || !speed || !color) return false;
            const auto parsed = engine::Color::Parse(*color);
            if (!parsed)
                in.Fail(engine::ContentReader::Field(p, "color"),
                        "\"" + *color + "\" is not a colour");
            CheckLane(in, p, *lane, lanes);
            CheckPositive(in, engine::ContentReader::Field(p, "speed"), *speed);
            r.Template = *car;
            // Only the template's name is known here, so the model stays null and the name waits
            // in Template to be matched later. A colour that did not parse becomes white, after
            // its failure was reported.
            r.Row = {nullptr, *time, *lane, *speed, parsed.value_or(engine::Color::White())};
            return true;
        });
    ReadSchedule(in, "police", level.Police,
                 [&](const Json& o, const std::string& p, AuthoredRow<SpawnPoliceRecord>& r) {
                     const auto car = in.String(o, p, "car");
                     const auto time = in.Number(o, p, "time");
                     const auto lane = in.Int(o, p, "lane");
                     const auto speed = in.Number(o, p, "speed");
                     const auto follow = in.Bool(o, p, "follow");
                     const auto delay = in.Number(o, p, "delay");
                     const auto slow = in.Number(o, p, "slowDuration");
                     if (!car || !time || !lane || !speed || !follow || !delay || !slow)
                         return false;
                     CheckLane(in, p, *lane, lanes);
                     CheckPositive(in, engine::ContentReader::Field(p, "speed"), *speed);
                     CheckNotNegative(in, engine::ContentReader::Field(p, "delay"), *delay);
                     CheckNotNegative(in, engine::ContentReader::Field(p, "slowDuration"), *slow);
                     r.Template = *car;
                     // The braces fill the record by position, and the delay and slow duration at
                     // the end are both numbers: swapping them would still compile.
                     r.Row = {nullptr, *time, *lane, *speed, *follow, *delay, *slow};
                     return true;
                 });
    // Obstacles lie anywhere across the road, not only on lane centres.
    const float roadHalfWidth = 0.5f * kLaneWidth * static_cast<float>(lanes);
    ReadSchedule(in, "obstacles", level.Obstacles,
                 [&](const Json& o, const std::string& p, AuthoredRow<SpawnObstacleRecord>& r) {
                     const auto obstacle = in.String(o, p, "obstacle");
                     const auto time = in.Number(o, p, "time");
                     const auto x = in.Number(o, p, "x");
                     if (!obstacle || !time || !x) return false;
                     // The road is centred on x = 0 and its edges count as on it. With 4 lanes the
                     // limits are two lane widths to either side. NaN fails this form of the test.
                     if (!(*x >= -roadHalfWidth && *x <= roadHalfWidth))
                         in.Fail(engine::ContentReader::Field(p, "x"),
                                 Text(*x) + " is off the road of " + std::to_string(lanes) +
                                     " lanes (" + Text(-roadHalfWidth) + " to " +
                                     Text(roadHalfWidth) + ")");
                     r.Template = *obstacle;
                     r.Row = {nullptr, *time, *x};
                     return true;
                 });
    ReadSchedule(in, "pickups", level.Pickups,
                 [&](const Json& o, const std::string& p, SpawnPickupRecord& r) {
                     const auto type = in.String(o, p, "type");
                     const auto time = in.Number(o, p, "time");
                     const auto lane = in.Int(o, p, "lane");
                     const auto value = in.Number(o, p, "value");
                     if (!type || !time || !lane || !value) return false;
                     const auto kind = PickupTypeFromName(*type);
                     if (!kind)
                         in.Fail(engine::ContentReader::Field(p, "type"),
                                 "no pickup kind named \"" + *type +
                                     "\" (Bomb, Teleport, Nitro, Timeshift, Money)");
                     CheckLane(in, p, *lane, lanes);
                     // Without a known kind there is no range to hold the value against, so only
                     // the kind is reported.
                     if (kind)
                         CheckPickupValue(in, engine::ContentReader::Field(p, "value"), *kind,
                                          *value);
                     // An unknown kind is stored as Money so that the row stays in the schedule;
                     // its failure is already recorded.
                     r = {kind.value_or(PickupType::Money), *time, *lane, *value};
                     return true;
                 });
    return level;
}

}  // namespace

std::optional<LevelDefinition> LoadLevelDefinition(int32_t number, engine::ContentCheck& check) {
    return ReadLevel(engine::ContentReader(LevelFileName(number), check), number);
}

// Reads text the caller already has instead of the level's file. The number still matters: it
// names the level to the reader and must match the "number" in the text.
std::optional<LevelDefinition> ReadLevelDefinition(int32_t number, std::string_view text,
                                                   engine::ContentCheck& check) {
    return ReadLevel(engine::ContentReader(LevelFileName(number), text, check), number);
}

}  // namespace vornix
