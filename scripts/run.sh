#!/usr/bin/env bash
# Builds the program and starts it. The program looks for its help file in the
# folder it is started from, so it is started in the build folder, beside
# dorvane.chm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# A window program needs a display: say so now rather than after the build.
bash "$root/scripts/check-display.sh"

bash "$root/scripts/deps.sh" run
build=${QV_BUILD_DIR:-$root/build/app}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quellor-velsa
cd "$build"
exec ./quellor-velsa "$@"
