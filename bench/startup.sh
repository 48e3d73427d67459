#!/usr/bin/env bash
# Start-up time of the program against a bare Qt window of the same size:
# both run from process start until their window has been painted, in turns,
# under a private X server. Prints each median and the ratio.
#   bench/startup.sh <build folder> [runs]
set -euo pipefail
build=$(cd "${1:?usage: bench/startup.sh <build folder> [runs]}" && pwd)
runs=${2:-21}
here=$(cd "$(dirname "$0")" && pwd)
prog=$build/bench/startup/startup-program-probe
bare=$build/bench/startup/startup-bare-probe
[[ -x $prog && -x $bare ]] || { echo "build the targets startup-program-probe and startup-bare-probe first" >&2; exit 1; }

measure() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

run_all() {
  cd "$build"
  "$prog" >/dev/null 2>&1 || { echo "the program probe failed" >&2; exit 1; }
  "$bare" >/dev/null 2>&1 || { echo "the bare probe failed" >&2; exit 1; }
  local p=() b=()
  for ((i = 0; i < runs; i++)); do
    p+=("$(measure "$prog")")
    b+=("$(measure "$bare")")
  done
  printf '%s\n' "${p[@]}" | sort -n | awk '{a[NR]=$1} END {print "program_us", a[int((NR+1)/2)]}'
  printf '%s\n' "${b[@]}" | sort -n | awk '{a[NR]=$1} END {print "bare_us", a[int((NR+1)/2)]}'
  # Runs in turns, so each program run has a bare run beside it: the median
  # of those pairs' ratios holds when the machine's speed drifts.
  for ((i = 0; i < runs; i++)); do echo "${p[i]} ${b[i]}"; done |
    awk '{print $1 / $2}' | sort -n | awk '{a[NR]=$1} END {printf "pair_ratio %.2f\n", a[int((NR+1)/2)]}'
}

export -f measure run_all
export prog bare build runs
out=$("$here/../tests/support/with-xvfb.sh" bash -c run_all)
echo "$out"
echo "$out" | awk '/program_us/ {p=$2} /bare_us/ {b=$2} /pair_ratio/ {r=$2}
  END {printf "ratio %.2f (median of paired runs, program / bare window; of the medians %.2f)\n", r, p / b}'
