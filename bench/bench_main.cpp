// The main of vorlix_bench: the context at the top of its output names the OpenBLAS core type
// the floors ran on and the processors a thread count of 0 stands for.
#include <benchmark/benchmark.h>

#include <string>

#include "lapack_reference.h"
#include "platform/core/worker_pool.h"

int main(int argc, char** argv) {
  benchmark::AddCustomContext("openblas_core", openblas_get_corename());
  benchmark::AddCustomContext("openblas_config", openblas_get_config());
  benchmark::AddCustomContext("threads_0", std::to_string(vorlix::EngineThreadCount(0)) + " (the affinity mask)");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
