/*
 * Looks up a tool by its first word in a table and runs it on the words that follow. Import and
 * Export convert between an editor level file and the game's level content, and each checks its
 * input before it writes. Check plays levels through LevelSolver, printing a table of runs as it
 * goes and a table of pickups at the end. Refused input goes through Fail and gives exit code 2,
 * while 1 is kept for levels that were played and failed. Check also switches the process-wide
 * data folder, preferences and log echo while it plays.
 */
#include "tools/LevelsCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/GameModes.h"
#include "core/SceneNames.h"
#include "editor/LevelData.h"
#include "editor/LevelFile.h"
#include "editor/LevelWriter.h"
#include "engine/ContentCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "records/Reader.h"
#include "records/RecordError.h"
#include "records/RecordFile.h"
#include "scenes/LevelScene.h"
#include "tools/LevelSolver.h"
#include "traffic/EnemyTemplates.h"

namespace vornix {
namespace {

// Prints every reason on a line of its own, so one attempt shows all that was found, and returns 2
// for callers to pass straight on as the exit code.
int Fail(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::cerr << "vornix levels: " << line << "\n";
    return 2;
}

// Accepts the whole text or nothing. from_chars stops at the first character it cannot use, so
// "12x" leaves end before the end of the text and is refused, as are "", "+3" and " 3". A number
// too big for int32_t sets ec instead of wrapping.
std::optional<int32_t> LevelNumber(const std::string& text) {
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kLevelCount)
        return std::nullopt;
    return n;
}

std::string BadNumber(const std::string& text) {
    return "\"" + text + "\" is not a level number (1 to " + std::to_string(kLevelCount) + ")";
}

// The level file at `path`, or the reasons it cannot be used.
std::optional<LevelData> ReadLevelFile(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    const auto bytes = engine::Files::Read(path, &error, records::kRecordFileLimit);
    if (!bytes) {
        errors.push_back(error);
        return std::nullopt;
    }
    std::optional<LevelData> level;
    // A RecordError becomes a message here, so callers need only look at the optional. A document
    // that reads well but yields no level raises nothing, which is why the empty result is tested
    // separately below.
    try {
        level = LevelData::FromDocument(records::ReadDocument(*bytes));
    } catch (const records::RecordError& e) {
        errors.push_back(path + " is not a level file: " + e.what());
        return std::nullopt;
    }
    if (!level) errors.push_back(path + " holds no level");
    return level;
}

// Passes four gates: the number, the file, the level's own check, and the merged text read as
// level content. The target is written only after the last one, so a refused import leaves it as
// it was.
int Import(const std::vector<std::string>& args) {
    const std::string& path = args[0];
    const auto number = LevelNumber(args[1]);
    if (!number) return Fail({BadNumber(args[1])});
    std::vector<std::string> errors;
    const auto level = ReadLevelFile(path, errors);
    if (!level) return Fail(errors);
    // errors is still empty here, because ReadLevelFile adds a message only when it returns
    // nothing. All complaints are gathered before the import gives up.
    for (std::string& e : level->Check(path)) errors.push_back(std::move(e));
    if (!errors.empty()) return Fail(errors);

    const std::string file = LevelFileName(*number);
    const std::string target = engine::Files::Join(engine::Files::ContentDir(), file);
    std::string error;
    const auto text = engine::Files::Read(target, &error);
    if (!text) return Fail({error});
    // The base is the target's present text, of which only the traffic part is replaced. The view
    // points into text, so text must outlive the call.
    const auto merged = LevelWriter::Merge(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
        level->ToLevel(), LevelWriter::Parts::Traffic, &error);
    if (!merged) return Fail({file + " " + error});
    const std::string& out = *merged;
    // What the game would refuse (police, obstacles or pickups off a narrower road, ...) is not
    // written.
    engine::ContentCheck check;
    // Called only for the errors it leaves in check; the merged text itself is what gets written.
    ReadLevelDefinition(*number, out, check);
    if (!check.Ok()) {
        // The merged text is not on disk yet, so each message also names the file its cars came
        // from.
        for (const engine::ContentError& e : check.Errors())
            errors.push_back(e.Text() + " (with the cars of " + path + ")");
        return Fail(errors);
    }
    if (!engine::Files::WriteAtomic(target, engine::Bytes(out.begin(), out.end()), &error))
        return Fail({error});
    std::cout << target << ": " << level->Enemies.size() << " enemy cars on " << level->NoOfLanes
              << " lanes from " << path << "\n";
    return 0;
}

// Takes the number first and the path second, the reverse of Import.
int Export(const std::vector<std::string>& args) {
    const auto number = LevelNumber(args[0]);
    if (!number) return Fail({BadNumber(args[0])});
    const std::string& path = args[1];
    engine::ContentCheck check;
    const auto definition = LoadLevelDefinition(*number, check);
    // A definition that came back with errors recorded is refused too, so no level file is made
    // from content that failed its checks.
    if (!definition || !check.Ok()) {
        std::vector<std::string> errors;
        for (const engine::ContentError& e : check.Errors()) errors.push_back(e.Text());
        return Fail(errors);
    }
    const LevelData level = LevelData::FromLevel(LevelSceneName(*number), *definition);
    std::string error;
    if (!records::WriteRecordFile(path, level.ToDocument(), &error)) return Fail({error});
    std::cout << path << ": " << level.Enemies.size() << " enemy cars on " << level.NoOfLanes
              << " lanes from " << definition->File << "\n";
    return 0;
}

// Rounds to the given decimals: 0.256 with " s" gives "0.26 s". Infinity, the margin of a run that
// needed no dodge, prints as "-". snprintf cuts text that would not fit the buffer.
std::string Fixed(float value, const char* unit, int decimals = 2) {
    if (std::isinf(value)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, static_cast<double>(value), unit);
    return text;
}

// Text already longer than width is kept whole, so a long value pushes its row out of line rather
// than losing characters.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// One row of the table; true when the level passed: finished, and from level 2 on not by
// standing still. `slowest` fills the slowest-reaction column when the table has one.
bool Report(const LevelVerdict& run, const LevelVerdict& still, std::optional<float> slowest) {
    std::string result = "completed";
    bool ok = run.Started && run.Completed;
    if (!run.Started)
        result = "cannot start";
    else if (!run.Completed)
        result = "CRASH at " + Fixed(run.CrashTime, " s");
    std::string standing = "-";
    // Surviving without a move is fine on level 1 but fails the row from level 2 on, even when the
    // search finished the level. A still run that could not start leaves "-" and does not change
    // ok.
    if (still.Started && still.Completed) {
        standing = run.Level >= 2 ? "SURVIVES" : "survives";
        ok = ok && run.Level < 2;
    } else if (still.Started) {
        standing = "crash at " + Fixed(still.CrashTime, " s");
    }
    std::cout << "| " << Padded(std::to_string(run.Level), 5) << " | "
              << Padded(GameModes::Get(run.Mode).Name, 10) << " | " << Padded(result, 17) << " | "
              << Padded(std::to_string(run.Moves), 5) << " | "
              << Padded(Fixed(run.ShortestMargin, " s"), 15) << " | "
              << Padded(Fixed(run.CarsPerSecond, ""), 6) << " | " << Padded(standing, 16) << " | "
              << Padded(std::to_string(run.Runs), 4) << " |";
    // The reaction grid has steps of 0.025 s, so a value such as 0.275 needs three decimals. The
    // solver's -1 is shown as "none".
    if (slowest)
        std::cout << " " << Padded(*slowest < 0 ? "none" : Fixed(*slowest, " s", 3), 16) << " |";
    // endl flushes, so each row shows before the next search, which may take long.
    std::cout << std::endl;
    return ok;
}

// The pickup rows of a level's survey, and true when every pickup can be taken and every police
// car chases before the traffic takes it off the road.
bool ReportSurvey(int32_t level, const LevelSurvey& survey, std::vector<std::string>& rows) {
    bool ok = survey.Started;
    const std::string head = "| " + Padded(std::to_string(level), 5) + " | ";
    for (const PickupWindow& p : survey.Pickups) {
        // Both limits are inclusive: a window of exactly kLeastWindow and a cover of exactly
        // kMostCovered pass. COVERED replaces NO WINDOW when both fail, as with a window of 0.2 s
        // and a cover of 0.6.
        std::string verdict = "ok";
        if (p.Window < LevelSolver::kLeastWindow) verdict = "NO WINDOW";
        if (p.Covered > LevelSolver::kMostCovered) verdict = "COVERED";
        ok = ok && verdict == "ok";
        rows.push_back(
            head + Padded(Fixed(p.Time, " s"), 8) + " | " + Padded(std::to_string(p.Lane), 4) +
            " | " + Padded(std::string(PickupTypeName(p.Type)), 9) + " | " +
            Padded(Fixed(p.Window, " s"), 7) + " | " +
            Padded(std::to_string(static_cast<int>(std::lround(100 * p.Covered))) + " %", 7) +
            " | " + Padded(verdict, 9) + " |");
    }
    for (const float time : survey.PoliceGoneEarly) {
        ok = false;
        rows.push_back(head + Padded(Fixed(time, " s"), 8) +
                       " | -    | police    | -       | -       | " + "GONE EARLY |");
    }
    return ok;
}

// Options and numbers may come in any order, and a level named twice is played twice. All words
// are parsed before the scratch folder is made, so a bad one ends the command with nothing to
// undo.
int Check(const std::vector<std::string>& args) {
    LevelSolver solver;
    std::vector<int32_t> levels;
    bool slowest = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--slowest") {
            // Many searches a level: a measure of difficulty, too slow for every test run.
            slowest = true;
            continue;
        }
        if (args[i] == "--reaction") {
            // A slower driver shows where the levels get hard.
            const std::string value = i + 1 < args.size() ? args[++i] : "";
            char* end = nullptr;
            const float seconds = value.empty() ? 0 : std::strtof(value.c_str(), &end);
            // A missing value arrives here as an empty string with end still null, so the empty
            // test must come before *end. The range is written as a negated "inside" test because
            // "nan" fails both comparisons and is thereby refused.
            if (value.empty() || *end != '\0' || !(seconds >= 0.1f && seconds <= 1.0f))
                return Fail({"--reaction: expected seconds from 0.1 to 1, got \"" + value + "\""});
            solver.ReactionSeconds = seconds;
            continue;
        }
        const auto n = LevelNumber(args[i]);
        if (!n) return Fail({BadNumber(args[i])});
        levels.push_back(*n);
    }
    if (levels.empty())
        for (int32_t n = 1; n <= kLevelCount; ++n) levels.push_back(n);

    // The runs save a profile and settings: they get a folder of their own, never the player's.
    const auto scratch = engine::Files::MakeScratchDir("vornix-levels");
    if (!scratch) return Fail({"cannot make a temporary folder"});
    // Kept so that the folder can be put back after the runs. Preferences are reloaded after each
    // switch, so that they follow the folder in force. A return added between here and the
    // restoring lines would leave both on the scratch folder.
    const std::string dataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(*scratch);
    engine::Prefs::Reload();
    engine::Log::SetEcho(false);

    std::cout << "| level | mode       | result            | moves | reaction margin | cars/s | "
                 "standing still   | runs |"
              << (slowest ? " slowest reaction |\n" : "\n") << "|---|---|---|---|---|---|---|---|"
              << (slowest ? "---|\n" : "\n");
    int failures = 0;
    // Collected during the runs and printed afterwards, since the two tables would otherwise mix.
    std::vector<std::string> surveyRows;
    for (const int32_t n : levels) {
        for (const GameModeId mode : {GameModeId::Normal, GameModeId::TrueGamer}) {
            // Emptied for each level and mode, so that the errors printed below belong to this run
            // and not to an earlier one.
            engine::Log::ClearCapture();
            const LevelVerdict run = solver.Solve(n, mode);
            const LevelVerdict still = solver.StandStill(n, mode);
            std::optional<float> slowestReaction;
            if (slowest) slowestReaction = solver.SlowestReaction(n, mode);
            // What the schedule leaves open is the same in every mode in level time: Normal's
            // real seconds.
            bool reachable = true;
            if (mode == GameModeId::Normal)
                reachable = ReportSurvey(n, solver.Survey(n, mode), surveyRows);
            // Report must stay first: it prints the row, and || would skip it if an unreachable
            // pickup were tested before it. A level and mode count as one failure however many
            // things went wrong.
            if (!Report(run, still, slowestReaction) || !reachable) ++failures;
            if (!run.Started)
                for (const engine::LogLine& line : engine::Log::Captured())
                    if (line.level == engine::LogLevel::Error) std::cerr << line.text << "\n";
        }
    }
    // Each pickup's window, and police cars the traffic took off the road before they chased.
    std::cout << "\n| level | time     | lane | kind      | window  | covered | verdict   |\n"
                 "|---|---|---|---|---|---|---|\n";
    for (const std::string& row : surveyRows) std::cout << row << "\n";
    engine::Files::RemoveScratchDir(*scratch);
    engine::Files::SetDataDir(dataDir);
    engine::Prefs::Reload();
    if (failures > 0) std::cerr << "vornix levels: " << failures << " level runs failed\n";
    return failures > 0 ? 1 : 0;
}

// The argument limits count the words after the tool's name, and run receives just those words. It
// may therefore index up to minArguments without a check of its own, as Import and Export do.
struct Tool {
    const char* name;
    const char* usage;
    size_t minArguments;
    size_t maxArguments;
    int (*run)(const std::vector<std::string>&);
};

// Check has room for every level once, plus three words: --slowest, --reaction and its value.
constexpr Tool kTools[] = {
    {"import", "vornix levels import FILE.level N", 2, 2, Import},
    {"export", "vornix levels export N FILE.level", 2, 2, Export},
    {"check", "vornix levels check [--reaction S] [--slowest] [N...]", 0, kLevelCount + 3, Check},
};

}  // namespace

// args still starts with the tool's name, hence the + 1 on both limits: import needs exactly three
// words here. A known name with a wrong number of words falls through to the usage text, just like
// an unknown name.
int RunLevelsCommand(const std::vector<std::string>& args) {
    for (const Tool& tool : kTools)
        if (!args.empty() && args[0] == tool.name && args.size() >= tool.minArguments + 1 &&
            args.size() <= tool.maxArguments + 1)
            return tool.run({args.begin() + 1, args.end()});
    // The address comparison finds the first row, so tool has to be a reference. Later rows get
    // seven spaces, the width of "usage: ".
    for (const Tool& tool : kTools)
        std::cerr << (&tool == kTools ? "usage: " : "       ") << tool.usage << "\n";
    return 2;
}

}  // namespace vornix
