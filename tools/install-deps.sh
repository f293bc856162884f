#!/usr/bin/env bash
# Installs the Debian 12 packages that build, run and test the machine.
set -euo pipefail
packages=(
  g++ cmake make pkg-config git clang-format
  qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev libfontconfig-dev
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-liberation2 fonts-comic-neue fonts-dejavu-core fonts-urw-base35
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick openbox python3
)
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
