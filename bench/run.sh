#!/usr/bin/env bash
# Builds the benchmarks in build/bench (without the tests) and runs them:
# quellor-bench under a private X server, so that the progress window is
# timed on an X server as the program shows it, then the start-up comparison
# (bench/startup.sh). Arguments go to quellor-bench, for example
# --benchmark_filter=Rtf.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" test
build=${QV_BENCH_BUILD_DIR:-$root/build/bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quellor-bench startup-runner startup-program-probe startup-bare-probe \
  startup-label-probe
"$root/tests/support/with-xvfb.sh" "$build/bench/quellor-bench" "$@"
echo
bash "$root/bench/startup.sh" "$build"
