#!/usr/bin/env bash
# Starts Vorlix in a virtual X display and saves a picture of its main window as a PNG.
# Usage: tools/screenshot.sh [OUTPUT.png] [BUILD_DIR]
# The program runs with a scratch settings folder, so the real settings stay untouched
# and no first-start splash covers the window.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
output="$(realpath -m "${1:-$here/vorlix-main-window.png}")"
build_dir="${2:-$here/build}"
[ -x "$build_dir/app/vorlix" ] || "$here/tools/setup.sh" "$build_dir" >&2

settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
: > "$settings/Kivra.ini"
VORLIX_SETTINGS_DIR="$settings" timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build_dir/app/vorlix" "--screenshot=$output"
echo "$output"
