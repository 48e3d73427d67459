#!/usr/bin/env bash
# Start-up of the program against two baselines: a bare Qt window of the main
# window's size, and the same window with one label in the main window's font
# (the least any window with text pays). Each probe runs from process start to
# the first paint of its window and an X round trip, then ends at once; they
# run in turns under a private X server. Prints the medians and, against each
# baseline, the medians of the paired ratios of wall time, CPU time and peak
# resident memory.
#   bench/startup.sh <build folder> [pairs]
set -euo pipefail
build=$(cd "${1:?usage: bench/startup.sh <build folder> [pairs]}" && pwd)
pairs=${2:-31}
here=$(cd "$(dirname "$0")" && pwd)
probes=$build/bench/startup
for t in startup-runner startup-program-probe startup-bare-probe startup-label-probe; do
  [[ -x $probes/$t ]] || { echo "$probes/$t is missing: build the target $t first (bash bench/run.sh builds them)" >&2; exit 1; }
done
# The program is started from its build folder, as scripts/run.sh starts it.
cd "$build"
exec "$here/../tests/support/with-xvfb.sh" "$probes/startup-runner" "$pairs" \
  "$probes/startup-program-probe" "$probes/startup-bare-probe" "$probes/startup-label-probe"
