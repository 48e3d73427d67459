#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs.
#   scripts/deps.sh run    packages to build and start the program
#   scripts/deps.sh test   those plus what the tests drive (X server, window
#                          manager, clipboard tool, print server, PDF and RTF
#                          readers, and chmlib, the reference for the help
#                          file reader) and the benchmarks' library
#   scripts/deps.sh fuzz   those plus clang with its fuzzing engine and
#                          sanitizer runtimes, for the help file fuzz target
# As root the missing ones are installed with apt-get; otherwise the exact
# command to install them is printed and the script fails.
set -euo pipefail

build_pkgs=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev libxcb1-dev
  libjpeg62-turbo-dev libfontconfig-dev libcups2-dev
  fp-utils
)
# What the program needs at run time: the toolkit's X11 and Wayland
# platforms, the fonts it draws with, and xdg-open, through which the links
# open.
run_pkgs=(
  qt6-qpa-plugins qt6-wayland
  fonts-liberation
  xdg-utils
)
test_pkgs=(
  libgtest-dev libbenchmark-dev
  libchm-dev libchm1
  xvfb xauth x11-utils openbox
  xclip
  cups cups-client cups-bsd
  poppler-utils
  fonts-droid-fallback
  libreoffice-writer-nogui
)

fuzz_pkgs=(
  clang-14 libclang-rt-14-dev
)

mode=${1:-run}
pkgs=("${build_pkgs[@]}" "${run_pkgs[@]}")
if [[ $mode == test || $mode == fuzz ]]; then
  pkgs+=("${test_pkgs[@]}")
fi
if [[ $mode == fuzz ]]; then
  pkgs+=("${fuzz_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

install="apt-get install -y ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  if command -v sudo >/dev/null 2>&1; then
    echo "  sudo apt-get update && sudo $install" >&2
  else
    echo "  su -c 'apt-get update && $install'" >&2
  fi
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
