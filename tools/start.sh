#!/usr/bin/env bash
# Builds Vorlix and starts it with any model files named on the command line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" "$here/build" >&2
exec "$here/build/app/vorlix" "$@"
