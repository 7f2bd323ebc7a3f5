#!/usr/bin/env bash
# Installs the Debian packages Vorlix needs (when missing), configures and builds it.
# Usage: tools/setup.sh BUILD_DIR [--target NAME]... [extra cmake arguments]
#   --target NAME  builds only that target and what it needs (default: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
targets=()
while [ "${1:-}" = "--target" ]; do
  targets+=(--target "$2")
  shift 2
done

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri libjpeg-dev xvfb xauth
          clang-format libopenblas-dev)
installed=" $(dpkg-query -W -f='${Package}:${Status} ' "${packages[@]}" 2>/dev/null || true) "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p:install ok installed "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

# A configured folder configures itself again when a CMakeLists.txt or the set of sources changed
# (the build checks that first): CMake runs here only for a new folder or new arguments.
if [ ! -f "$build_dir/build.ninja" ] || (($#)); then
  cmake -S . -B "$build_dir" -G Ninja "$@"
fi
# The meta-object compiler of an existing build folder misses a class header added since its last
# run (it reruns only for files it already knows): its stamps go, so it looks again (it only
# regenerates what changed).
if [ -d "$build_dir" ]; then find "$build_dir" -path '*_autogen/timestamp' -delete; fi
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
