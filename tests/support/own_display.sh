#!/usr/bin/env bash
# Runs a window-test program on a virtual X display of its own: programs run side by side then
# never take the keyboard focus from each other. The server chooses a free display number
# itself and tells it once it accepts connections, so servers started at the same moment (by
# this script or by anyone else's xvfb-run) cannot meet on one number.
# Usage: own_display.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
folder="$(mktemp -d)"
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap stop_server EXIT
mkfifo "$folder/number"
# -noreset: a server that resets when its last client leaves refuses the connections that
# arrive during the reset (a program may close and open its connection again).
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$folder/number" 2>"$folder/server.log" &
server=$!
if ! read -r -t 60 number <"$folder/number" || [ -z "$number" ]; then
  echo "The virtual display did not start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
