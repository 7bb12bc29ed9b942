#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

// The main of every benchmark program: the libraries' allocation hooks are counted from the very start.
int main(int argc, char** argv) {
    BenchSupport::InstallLibraryCounting();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
