#!/usr/bin/env bash
# Builds the checked configuration into build-checked/ and runs every test in it: assertions
# on, AddressSanitizer and UndefinedBehaviorSanitizer on, warnings as errors, the layer and
# format checks among the tests. ctest runs each test program as one process or a few shards
# (test_app/2of8); window tests run each shard in a virtual X display of its own.
# Usage: tools/test.sh [ctest arguments, e.g. -R test_model]
#   GTEST_FILTER='VxqFile*' tools/test.sh -R test_model   runs only the tests named so
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" "$here/build-checked" -DVORLIX_CHECKED=ON
# The engine tests once more under ThreadSanitizer, in a small build of the Qt-free libraries
# beside the checked one: every example through the interface (the worker pool's threads in
# the fill, factorisation, pattern and near field), two engines on two threads at once, each
# engine's own thread setting, and the small program without Qt.
tsan_dir="$here/build-tsan"
cmake -S "$here" -B "$tsan_dir" -G Ninja -DVORLIX_TSAN=ON -DVORLIX_GUI=OFF -DVORLIX_BENCH=OFF >/dev/null
cmake --build "$tsan_dir" --target test_engine print_impedance -j"$(nproc)"
(cd "$tsan_dir" &&
  TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}" GTEST_FILTER='ReferenceResults.*:TwoEngines.*:EngineThreadSetting.*' \
    ctest --output-on-failure -R '^test_engine|^PrintImpedance')

cd "$here/build-checked"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# A failing shard's output is cut in the middle when it is very long: its first lines and
# GoogleTest's closing list of the failed tests both stay.
run_tests() { ctest --output-on-failure --test-output-truncation middle "$@"; }

# True when the shard's output shows that its tests passed and that the leak checker itself
# then crashed at the process's exit (its tracer, rarely, on a loaded machine): no fault of ours.
leak_checker_crashed() {
  awk -v name="$1" '$0 ~ ("Testing: " name "$") { on = 1 } on { print } on && /^<end of output>/ { exit }' \
    Testing/Temporary/LastTest.log >"$2"
  grep -q "LeakSanitizer has encountered a fatal error" "$2" && grep -q "\[  PASSED  \]" "$2" &&
    ! grep -q "detected memory leaks\|\[  FAILED  \]" "$2"
}

# The failures' own lines, printed last, where a log cut in the middle or at its head still
# shows them.
show_failures() {
  echo "What failed:"
  grep -A8 ': Failure$\|runtime error:\|ERROR: AddressSanitizer\|^\[  FAILED  \] [A-Za-z]' \
    Testing/Temporary/LastTest.log | head -150
}

# One job more than there are processors: the window tests spend part of their time waiting
# on their event loops and displays, and the further job fills those waits.
if run_tests -j"$(($(nproc) + 1))" "$@"; then exit 0; fi
# Failed shards whose only trouble was that crash run once more; any other failure stands.
section="$(mktemp)"
trap 'rm -f "$section"' EXIT
while IFS=: read -r _ name; do
  leak_checker_crashed "$name" "$section" || { show_failures; exit 1; }
done <Testing/Temporary/LastTestsFailed.log
echo "The leak checker crashed at the exit of passing tests; they run once more:"
run_tests --rerun-failed || { show_failures; exit 1; }

