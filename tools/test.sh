#!/usr/bin/env bash
# Builds the checked configuration into build-checked/ and runs every test in it: assertions
# on, AddressSanitizer and UndefinedBehaviorSanitizer on, warnings as errors, the layer and
# format checks among the tests. Window tests run in a virtual X display.
# Usage: tools/test.sh [ctest arguments, e.g. -R LayerRules]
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
  TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}" ctest --output-on-failure -R 'ReferenceResults|TwoEngines|EngineThreadSetting|PrintImpedance')

cd "$here/build-checked"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# -noreset: the window tests start and end side by side, and an X server that resets whenever
# its last client leaves refuses the connections that arrive during the reset.
run_tests() { xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" ctest --output-on-failure "$@"; }

# True when the test's output shows that it passed and that the leak checker itself then
# crashed at the process's exit (its tracer, rarely, on a loaded machine): no fault of ours.
leak_checker_crashed() {
  awk -v name="$1" '$0 ~ ("Testing: " name "$") { on = 1 } on { print } on && /^<end of output>/ { exit }' \
    Testing/Temporary/LastTest.log >"$2"
  grep -q "LeakSanitizer has encountered a fatal error" "$2" && grep -q "\[  PASSED  \]" "$2" &&
    ! grep -q "detected memory leaks\|\[  FAILED  \]" "$2"
}

if run_tests -j"$(nproc)" "$@"; then exit 0; fi
# Failed tests whose only trouble was that crash run once more; any other failure stands.
section="$(mktemp)"
trap 'rm -f "$section"' EXIT
while IFS=: read -r _ name; do
  leak_checker_crashed "$name" "$section" || exit 1
done <Testing/Temporary/LastTestsFailed.log
echo "The leak checker crashed at the exit of passing tests; they run once more:"
run_tests --rerun-failed

