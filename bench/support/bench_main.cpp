// Entry point of every benchmark program: the game's log keeps to warnings and errors,
// so the figures are not buried under info lines.

#include <benchmark/benchmark.h>

#include "engine/log.h"

int main(int argc, char** argv) {
    engine::InitLogging(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
