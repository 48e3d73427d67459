#!/usr/bin/env bash
# Runs a command under the openbox window manager on the X server that
# DISPLAY names (a private one, from with-xvfb.sh): starts openbox with
# configuration and cache folders of its own, waits until it manages windows,
# runs the command, stops openbox.
set -euo pipefail
[[ -n ${DISPLAY:-} ]] || { echo "DISPLAY is not set" >&2; exit 1; }
command -v openbox >/dev/null || { echo "openbox is not installed (package openbox)" >&2; exit 1; }
command -v xprop >/dev/null || { echo "xprop is not installed (package x11-utils)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data HOME=$tmp \
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
# A window manager announces itself on the root window once it manages it.
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$tmp/openbox.log" >&2; echo "openbox ended" >&2; exit 1; }
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$tmp/openbox.log" >&2; echo "openbox did not start" >&2; exit 1; }
"$@"
