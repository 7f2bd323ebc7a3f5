#!/usr/bin/env bash
# The OpenBLAS core type the benchmark's floor runs on, for tools/bench.sh (source this file).
#
# choose_openblas_core CHECK [N] runs CHECK (vorlix_openblas_check) once per candidate: OpenBLAS's
# own choice for this processor ("auto", OPENBLAS_CORETYPE unset), then the environment's
# OPENBLAS_CORETYPE and each core type whose instructions the processor has. A forced name counts
# only when this OpenBLAS accepts it, which only running it tells: it must run the core it was
# given (an OpenBLAS that does not know a name says "Core not found" and runs its own choice). Of
# the core types that factorise correctly (backward error below LAPACK's test threshold of 30, in
# units of N eps) the fastest is chosen. It prints what it tried and chose and sets
#   openblas_core     the core type chosen
#   openblas_setting  the OPENBLAS_CORETYPE that runs it (empty: leave it unset)
# and returns 1 when no core type factorises correctly.
choose_openblas_core() {
  local check=$1 order=${2:-1000}
  local flags
  flags=" $(grep -m1 '^flags' /proc/cpuinfo | cut -d: -f2) "
  has() {
    local flag
    for flag in "$@"; do [[ "$flags" == *" $flag "* ]] || return 1; done
  }
  local candidates=(auto)
  [ -n "${OPENBLAS_CORETYPE:-}" ] && candidates+=("$OPENBLAS_CORETYPE")
  if has avx512f avx512vl avx512bw avx512dq avx512cd; then
    has avx512_bf16 && candidates+=(Cooperlake)
    candidates+=(SkylakeX)
  fi
  has avx2 fma && candidates+=(Haswell Zen)
  has avx && candidates+=(Sandybridge)

  echo "OpenBLAS core types, zgetrf of order $order on one thread (least processor time of 5):"
  local -A tried=()
  local refused=() candidate line messages core seconds error residual verdict setting
  local errors
  errors=$(mktemp)
  openblas_core="" openblas_setting=""
  local best_seconds=""
  for candidate in "${candidates[@]}"; do
    if [ "$candidate" = auto ]; then
      line=$(env -u OPENBLAS_CORETYPE "$check" "$order" 2>"$errors") || continue
      setting=""
    else
      line=$(OPENBLAS_CORETYPE=$candidate "$check" "$order" 2>"$errors") || continue
      setting=$candidate
    fi
    messages=$(<"$errors")
    core=$(sed -n 's/.*core=\([^ ]*\).*/\1/p' <<<"$line")
    if [ "$candidate" != auto ] && { [ "${core,,}" != "${candidate,,}" ] || grep -qi 'not found' <<<"$messages"; }; then
      refused+=("$candidate")
      continue
    fi
    seconds=$(sed -n 's/.*seconds=\([^ ]*\).*/\1/p' <<<"$line")
    error=$(sed -n 's/.*error=\([^ ]*\).*/\1/p' <<<"$line")
    residual=$(sed -n 's/.*residual=\([^ ]*\).*/\1/p' <<<"$line")
    [ -n "$core" ] && [ -z "${tried[$core]:-}" ] || continue
    tried[$core]=1
    if awk -v e="$error" 'BEGIN { exit !(e < 30) }'; then
      verdict="correct"
      if [ -z "$openblas_core" ] || awk -v s="$seconds" -v b="$best_seconds" 'BEGIN { exit !(s < b) }'; then
        openblas_core=$core openblas_setting=$setting best_seconds=$seconds
      fi
    else
      verdict="WRONG (backward error over 30 N eps)"
    fi
    printf '  %-12s %8s s  residual %-8s %s\n' "$core" "$seconds" "$residual" "$verdict"
  done
  rm -f "$errors"
  [ ${#refused[@]} -gt 0 ] && echo "Not accepted by this OpenBLAS as OPENBLAS_CORETYPE (not tried): ${refused[*]}"
  if [ -z "$openblas_core" ]; then
    echo "No OpenBLAS core type factorises correctly on this processor: no floor to measure against." >&2
    return 1
  fi
  if [ -n "$openblas_setting" ]; then
    echo "The floor runs on OpenBLAS core type $openblas_core (OPENBLAS_CORETYPE=$openblas_setting)."
  else
    echo "The floor runs on OpenBLAS core type $openblas_core (OpenBLAS's own choice: OPENBLAS_CORETYPE unset)."
  fi
}
