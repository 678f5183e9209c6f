// arvolt-bench: every benchmark of the project in one Google Benchmark program. Benchmarks live in files of their
// own beside this one (EngineBenchmarks.cpp, RulesBenchmarks.cpp, ...).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
