// Benchmark entry point: the engine log stays quiet so results read cleanly.
#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/Log.h"

int BareWindow();                    // StartupBench.cpp
int ReadLevelOnce(const char* dir);  // RecordsBench.cpp

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--bare-window") return BareWindow();
    if (argc > 2 && std::string_view(argv[1]) == "--read-level") return ReadLevelOnce(argv[2]);
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
