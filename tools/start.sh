#!/usr/bin/env bash
# Builds the program (only it and its libraries; the tests and benchmarks have their own
# commands) and starts it with any model files named on the command line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" "$here/build" --target vorlix >&2
exec "$here/build/app/vorlix" "$@"
