#!/usr/bin/env bash
# Installs the Debian 12 packages that build and run the game; with --test,
# also those that test and measure it.
# Usage: tools/install-deps.sh [--test]
set -euo pipefail
# The compiler and build tools, Qt, SDL2 and FluidSynth (their headers; the
# libraries are opened at run time), the soundfont and the fonts the art uses.
packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-liberation2 fonts-comic-neue fonts-dejavu-core fonts-urw-base35
)
# The test suites and benchmarks, the format check, and the real-window
# checks and trials (a virtual display, a window manager, clicks, screenshots).
tests=(
  git clang-format qt6-base-private-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick openbox python3
)
case ${1:-} in
  "") ;;
  --test) packages+=("${tests[@]}") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
