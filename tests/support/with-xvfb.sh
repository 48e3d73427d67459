#!/usr/bin/env bash
# Runs a command under a private X server: starts Xvfb on a free display,
# runs the command with DISPLAY and the xcb platform set, stops the server.
# For commands outside the test programs (the start-up benchmark); a test
# program asks test_main.cpp for its server instead (see xserver.h).
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (package xvfb)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
exec 3>"$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [[ -s $tmp/displayfd ]] && break
  sleep 0.05
done
display=$(tr -d '\n' <"$tmp/displayfd")
[[ -n $display ]] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
