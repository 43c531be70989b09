// Benchmark entry point: the engine log stays quiet so results read cleanly.
#include <benchmark/benchmark.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
