#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the program, its menu
# entry and its icon land where desktops look for them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/velmora"
entry=$prefix/share/applications/velmora.desktop
grep -qx 'Exec=velmora' "$entry"
grep -qx 'Icon=velmora' "$entry"
grep -qx 'Type=Application' "$entry"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/velmora.svg"
echo "installed: program, menu entry and icon"
