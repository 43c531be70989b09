// Writing and reading a full profile in memory, and, when mono is installed, the reference
// serializer doing the same in the same run, so that the two times can be compared. A level of
// 100,000 enemy rows is read both warm (again and again in this process) and as the game meets
// it: once, in a process that has just started.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ProfileData.h"
#include "editor/EditorSaveSystem.h"
#include "editor/LevelData.h"
#include "engine/Files.h"
#include "records/Reader.h"
#include "records/Writer.h"

extern char** environ;

// The same table of values as the tests and the C# peer ("full" is the profile measured).
#include "../tests/records/PeerCases.cpp"

namespace {

using namespace vornix;

const ProfileData& FullProfile() {
    static const ProfileData profile = [] {
        for (auto& [name, p] : testing::ProfileCases())
            if (name == "full") return p;
        return ProfileData{};
    }();
    return profile;
}

void BM_ProfileWrite(benchmark::State& state) {
    for (auto _ : state) {
        engine::Bytes bytes = records::WriteDocument(FullProfile().ToDocument());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ProfileWrite);

void BM_ProfileRead(benchmark::State& state) {
    const engine::Bytes bytes = records::WriteDocument(FullProfile().ToDocument());
    for (auto _ : state) {
        auto p = ProfileData::FromDocument(records::ReadDocument(bytes));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProfileRead);

void BM_ProfileWriteRead(benchmark::State& state) {
    for (auto _ : state) {
        const engine::Bytes bytes = records::WriteDocument(FullProfile().ToDocument());
        auto p = ProfileData::FromDocument(records::ReadDocument(bytes));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProfileWriteRead);

// The largest level files the game meets: 100,000 enemy rows.
constexpr int kBigLevelRows = 100000;
constexpr const char* kBigLevelName = "Big";
constexpr double kFirstReadGoalMs = 50.0;

const LevelData& BigLevel() {
    static const LevelData level = [] {
        LevelData l;
        l.LevelName = "Big";
        l.NoOfLanes = 4;
        const char* models[] = {"EnemyCar1", "EnemyCar2", "Truck", "Police"};
        l.Enemies.reserve(kBigLevelRows);
        for (int i = 0; i < kBigLevelRows; ++i)
            l.Enemies.push_back({models[i % 4],
                                 0.5f * static_cast<float>(i),
                                 i % 4,
                                 3.0f + static_cast<float>(i % 5),
                                 {255.0f, 128.0f, 0.0f}});
        return l;
    }();
    return level;
}

// Read again and again in this process: its heap and caches are warm after the first time.
void BM_LevelRead100k(benchmark::State& state) {
    const engine::Bytes bytes = records::WriteDocument(BigLevel().ToDocument());
    for (auto _ : state) {
        auto read = LevelData::FromDocument(records::ReadDocument(bytes));
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LevelRead100k)->Unit(benchmark::kMillisecond);

struct ChildRead {
    double ms = 0;
    double cpuMs = 0;  // user and system time, page faults included; 0 from an older build
    long peakKiB = 0;
    bool ok = false;
};

// This binary with --read-level DIR: a new process that loads the level once and prints the
// milliseconds it took.
ChildRead SpawnRead(const std::string& self, const std::string& dir) {
    ChildRead result;
    int out[2];
    if (::pipe(out) != 0) return result;
    std::string a0 = self, a1 = "--read-level", a2 = dir;
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    std::array<char, 64> buf;
    ssize_t n;
    while (spawned && (n = ::read(out[0], buf.data(), buf.size())) > 0)
        text.append(buf.data(), static_cast<size_t>(n));
    ::close(out[0]);
    if (!spawned) return result;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return result;

    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
    // "milliseconds peak-KiB cpu-milliseconds"; an older build prints the time alone.
    if (result.ok)
        std::sscanf(text.c_str(), "%lf %ld %lf", &result.ms, &result.peakKiB, &result.cpuMs);
    return result;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The level file on disk (in the page cache, as after a recent save), loaded once by each of
// nine new processes per iteration; the time is the median of their own clocks, from opening
// the file to the level's record ready, so the process start-up is not in it. On a shared
// machine the processor time (`cpu_ms`) is the steadier figure: it leaves out waiting for a core.
// VORNIX_LEVEL_READER=<another build's vornix_bench> times its reader too, alternating with this
// one, for a before and after in one run.
void BM_LevelFirstRead100k(benchmark::State& state) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* reference = std::getenv("VORNIX_LEVEL_READER");
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vornix-level-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir);
    std::string error;
    if (!EditorSaveSystem::Save(kBigLevelName, BigLevel(), &error)) {
        state.SkipWithError(("could not write the level: " + error).c_str());
        return;
    }
    engine::Files::ResetDataDir();
    std::vector<double> all, referenceAll, cpu, referenceCpu;
    long peak = 0, referencePeak = 0;
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < 9; ++i) {
            const ChildRead r = SpawnRead(self, dir);
            const ChildRead ref = reference ? SpawnRead(reference, dir) : ChildRead{.ok = true};
            if (!r.ok || !ref.ok) {
                state.SkipWithError(!r.ok ? "the reading process failed"
                                          : "the reference reading process failed");
                times.clear();
                break;
            }
            times.push_back(r.ms);
            cpu.push_back(r.cpuMs);
            peak = std::max(peak, r.peakKiB);
            if (reference) referenceAll.push_back(ref.ms);
            if (ref.cpuMs > 0) referenceCpu.push_back(ref.cpuMs);
            referencePeak = std::max(referencePeak, ref.peakKiB);
        }
        if (times.empty()) break;
        state.SetIterationTime(Median(times) / 1000.0);
        all.insert(all.end(), times.begin(), times.end());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (all.empty()) return;
    state.counters["first_ms"] = Median(all);
    state.counters["min_ms"] = *std::min_element(all.begin(), all.end());
    state.counters["max_ms"] = *std::max_element(all.begin(), all.end());
    state.counters["x_goal"] = Median(all) / kFirstReadGoalMs;
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    if (referenceAll.empty()) return;
    state.counters["ref_ms"] = Median(referenceAll);
    state.counters["x_ref"] = Median(all) / Median(referenceAll);
    if (referencePeak > 0)
        state.counters["ref_peak_MiB"] = static_cast<double>(referencePeak) / 1024.0;
    if (!referenceCpu.empty()) {
        state.counters["ref_cpu_ms"] = Median(referenceCpu);
        state.counters["x_ref_cpu"] = Median(cpu) / Median(referenceCpu);
    }
}
BENCHMARK(BM_LevelFirstRead100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int Run(const std::string& command, std::string* output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf;
    size_t n;
    output->clear();
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) output->append(buf.data(), n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The reference serializer writes and deserializes the same profile in memory in a loop; its own
// stopwatch gives the time per write and read, reported here as manual time.
void BM_ReferenceSerializerWriteRead(benchmark::State& state) {
    if (::access("/usr/bin/mono", X_OK) != 0 || ::access("/usr/bin/mcs", X_OK) != 0) {
        state.SkipWithError("mono is not installed (mono-mcs, mono-runtime)");
        return;
    }
    const std::string dir = std::string(VORNIX_BINARY_DIR) + "/records-peer-bench";
    std::filesystem::create_directories(dir);
    std::string out;
    if (Run("/usr/bin/mcs -nologo -out:" + dir + "/Vornix.exe " + VORNIX_SOURCE_DIR +
                "/tests/records/RecordsPeer.cs",
            &out) != 0) {
        state.SkipWithError(("mcs failed: " + out).c_str());
        return;
    }
    constexpr int kLoops = 5000;
    if (Run("/usr/bin/mono " + dir + "/Vornix.exe bench " + std::to_string(kLoops), &out) != 0) {
        state.SkipWithError(("the reference serializer failed: " + out).c_str());
        return;
    }
    const double nanoseconds = std::stod(out);
    for (auto _ : state) state.SetIterationTime(nanoseconds * 1e-9);
    state.counters["loops"] = kLoops;
}
BENCHMARK(BM_ReferenceSerializerWriteRead)->UseManualTime()->Iterations(1);

}  // namespace

// The child of BM_LevelFirstRead100k.
int ReadLevelOnce(const char* dir) {
    using namespace vornix;
    engine::Files::SetDataDir(dir);
    const auto cpuNow = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    const double cpuStart = cpuNow();
    const auto start = std::chrono::steady_clock::now();
    const auto level = EditorSaveSystem::Load(kBigLevelName);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpuMs = cpuNow() - cpuStart;
    if (!level || level->Enemies.size() != kBigLevelRows) return 1;
    // The process's own high-water mark: the parent's rusage would count the memory it had when it
    // spawned this one.
    long peakKiB = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &peakKiB) == 1) break;
        std::fclose(status);
    }
    std::printf("%.4f %ld %.4f\n", ms, peakKiB, cpuMs);
    return 0;
}
