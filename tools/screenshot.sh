#!/usr/bin/env bash
# Starts Vorlix in a virtual X display and saves a picture of its main window as a PNG.
# Usage: tools/screenshot.sh [OUTPUT.png] [BUILD_DIR] [WINDOW MODEL]
# The program runs with a scratch settings folder, so the real settings stay untouched
# and no first-start splash covers the window.
# With WINDOW and MODEL the model is opened and calculated and the picture is of that view
# window instead; WINDOW is one of: farfield2d (the 2-D far-field window), e.g.
#   tools/screenshot.sh farfield2d.png build farfield2d examples/dipole.pzl
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
output="$(realpath -m "${1:-$here/vorlix-main-window.png}")"
build_dir="${2:-$here/build}"
[ -x "$build_dir/app/vorlix" ] || "$here/tools/setup.sh" "$build_dir" >&2

view_arguments=()
if [ $# -ge 4 ]; then
  view_arguments=("--screenshot-window=$3" "$(realpath "$4")")
fi

settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
: > "$settings/Kivra.ini"
VORLIX_SETTINGS_DIR="$settings" timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build_dir/app/vorlix" "--screenshot=$output" "${view_arguments[@]}"
echo "$output"
