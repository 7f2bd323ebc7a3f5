#!/usr/bin/env bash
# The benchmark command: builds vorlix_bench optimised into build/ and runs it with the given
# arguments, its floor (OpenBLAS) on the fastest correct core type of this processor.
# Usage: tools/bench.sh [vorlix_bench arguments]...   e.g. tools/bench.sh --benchmark_filter=Lu
#
# OpenBLAS picks its kernels by core type; OPENBLAS_CORETYPE forces one, and an environment
# may force an older one than the processor has (slower kernels: a floor too easy to beat).
# For this command only, each core type the processor can run is timed on a factorisation and
# checked (vorlix_openblas_check); the fastest whose backward error stays below LAPACK's test
# threshold (30, in units of N eps) is kept and printed. Tests and CI keep the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh build --target vorlix_bench --target vorlix_openblas_check

check=build/bench/vorlix_openblas_check
flags=" $(grep -m1 '^flags' /proc/cpuinfo | cut -d: -f2) "
has() {
  for flag in "$@"; do [[ "$flags" == *" $flag "* ]] || return 1; done
}
# "auto": OpenBLAS's own choice for this processor; then the environment's and the core types
# whose instructions the processor has.
candidates=(auto)
[ -n "${OPENBLAS_CORETYPE:-}" ] && candidates+=("$OPENBLAS_CORETYPE")
if has avx512f avx512vl avx512bw avx512dq avx512cd; then
  has avx512_bf16 && candidates+=(Cooperlake)
  candidates+=(SkylakeX)
fi
has avx2 fma && candidates+=(Haswell Zen)
has avx && candidates+=(Sandybridge)

echo "OpenBLAS core types, zgetrf of order 1000 on one thread (least processor time of 5):"
declare -A tried=()
best="" best_seconds=""
for candidate in "${candidates[@]}"; do
  if [ "$candidate" = auto ]; then
    line=$(env -u OPENBLAS_CORETYPE "$check" 1000) || continue
  else
    line=$(OPENBLAS_CORETYPE=$candidate "$check" 1000) || continue
  fi
  core=$(sed -n 's/.*core=\([^ ]*\).*/\1/p' <<<"$line")
  seconds=$(sed -n 's/.*seconds=\([^ ]*\).*/\1/p' <<<"$line")
  error=$(sed -n 's/.*error=\([^ ]*\).*/\1/p' <<<"$line")
  residual=$(sed -n 's/.*residual=\([^ ]*\).*/\1/p' <<<"$line")
  [ -n "$core" ] && [ -z "${tried[$core]:-}" ] || continue
  tried[$core]=1
  if awk -v e="$error" 'BEGIN { exit !(e < 30) }'; then
    verdict="correct"
    if [ -z "$best" ] || awk -v s="$seconds" -v b="$best_seconds" 'BEGIN { exit !(s < b) }'; then
      best=$core best_seconds=$seconds
    fi
  else
    verdict="WRONG (backward error over 30 N eps)"
  fi
  printf '  %-12s %8s s  residual %-8s %s\n' "$core" "$seconds" "$residual" "$verdict"
done
if [ -z "$best" ]; then
  echo "No OpenBLAS core type factorises correctly on this processor: no floor to measure against." >&2
  exit 1
fi
echo "The floor runs on OpenBLAS core type $best."
OPENBLAS_CORETYPE=$best exec build/bench/vorlix_bench "$@"
