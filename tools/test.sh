#!/usr/bin/env bash
# Builds Vorlix and runs every test; window tests run in a virtual X display.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" "$here/build"
cd "$here/build"
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$(nproc)"
