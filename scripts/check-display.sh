#!/usr/bin/env bash
# Checks that there is a display to show windows on (Wayland, or an X server
# that answers) and says in one line what is missing if there is none.
# Needs nothing beyond bash; uses xdpyinfo (package x11-utils) when it is
# there, which also checks that the X server lets this user in.
set -uo pipefail

fail() {
  echo "$*" >&2
  exit 1
}

if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
  socket=$WAYLAND_DISPLAY
  [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket
  [[ -S $socket ]] && exit 0
  [[ -n ${DISPLAY:-} ]] || fail "No display: WAYLAND_DISPLAY=$WAYLAND_DISPLAY names no Wayland socket ($socket) and DISPLAY is not set."
fi

[[ -n ${DISPLAY:-} ]] ||
  fail "No display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set; start the program from a desktop session (or over ssh -X)."

if command -v xdpyinfo >/dev/null 2>&1; then
  timeout 10 xdpyinfo >/dev/null 2>&1 && exit 0
  fail "No display: the X server at DISPLAY=$DISPLAY does not answer or does not let this user in (see xauth)."
fi

# Without xdpyinfo: the server's socket, local or over TCP, must take a
# connection. DISPLAY is [host]:number[.screen].
host=${DISPLAY%%:*}
number=${DISPLAY#*:}
number=${number%%.*}
[[ $number =~ ^[0-9]+$ ]] || fail "No display: DISPLAY=$DISPLAY is not of the form [host]:number."
if [[ -z $host || $host == unix ]]; then
  [[ -S /tmp/.X11-unix/X$number ]] && exit 0
  fail "No display: no X server listens at DISPLAY=$DISPLAY (no socket /tmp/.X11-unix/X$number)."
fi
timeout 5 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null && exit 0
fail "No display: no X server answers at DISPLAY=$DISPLAY (port $((6000 + number)) on $host)."
