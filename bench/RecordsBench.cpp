// Writing and reading a full profile in memory, and, when mono is installed, the reference
// serializer doing the same in the same run, so that the two times can be compared.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/LevelData.h"
#include "profile/ProfileData.h"
#include "records/Reader.h"
#include "records/Writer.h"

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

// The largest level files the game meets: 100,000 enemy rows, read into the level's record.
void BM_LevelRead100k(benchmark::State& state) {
    LevelData level;
    level.LevelName = "Big";
    level.NoOfLanes = 4;
    const char* models[] = {"EnemyCar1", "EnemyCar2", "Truck", "Police"};
    for (int i = 0; i < 100000; ++i)
        level.Enemies.push_back({models[i % 4],
                                 0.5f * static_cast<float>(i),
                                 i % 4,
                                 3.0f + i % 5,
                                 {255.0f, 128.0f, 0.0f}});
    const engine::Bytes bytes = records::WriteDocument(level.ToDocument());
    for (auto _ : state) {
        auto read = LevelData::FromDocument(records::ReadDocument(bytes));
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LevelRead100k)->Unit(benchmark::kMillisecond);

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
