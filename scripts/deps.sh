#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs.
#   scripts/deps.sh run    packages to build and start the program
#   scripts/deps.sh test   those plus what the tests drive (X server, window
#                          manager, clipboard tool, print server, PDF and RTF
#                          readers)
# As root the missing ones are installed with apt-get; otherwise the exact
# apt-get line is printed and the script fails.
set -euo pipefail

build_pkgs=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev libxcb1-dev
  libjpeg62-turbo-dev libfontconfig-dev
  libchm-dev libchm1
  fp-utils
  fonts-liberation
)
test_pkgs=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xclip openbox x11-utils
  cups cups-client cups-bsd
  poppler-utils
  libreoffice-writer-nogui
)

mode=${1:-run}
pkgs=("${build_pkgs[@]}")
if [[ $mode == test ]]; then
  pkgs+=("${test_pkgs[@]}")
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

if [[ $(id -u) -ne 0 ]]; then
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
