#!/usr/bin/env bash
# The benchmark command: builds vorlix_bench optimised into build/ and runs it with the given
# arguments, its floor (OpenBLAS) on the fastest correct core type of this processor.
# Usage: tools/bench.sh [vorlix_bench arguments]...   e.g. tools/bench.sh --benchmark_filter=Lu
#
# OpenBLAS picks its kernels by core type; OPENBLAS_CORETYPE forces one, and an environment
# may force an older one than the processor has (slower kernels: a floor too easy to beat).
# For this command only, each core type the processor can run and this OpenBLAS accepts is timed
# on a factorisation and checked (vorlix_openblas_check, tools/openblas_core.sh); the fastest
# whose backward error stays below LAPACK's test threshold (30, in units of N eps) is kept and
# printed, and vorlix_bench names the core type it ran (openblas_core). Tests and CI keep the
# environment.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh build --target vorlix_bench --target vorlix_openblas_check

source tools/openblas_core.sh
choose_openblas_core build/bench/vorlix_openblas_check 1000 || exit 1
if [ -n "$openblas_setting" ]; then
  OPENBLAS_CORETYPE=$openblas_setting exec build/bench/vorlix_bench "$@"
fi
exec env -u OPENBLAS_CORETYPE build/bench/vorlix_bench "$@"
