#!/usr/bin/env bash
# Installs the build into a fresh prefix (or unpacks the Debian package) and runs the installed program from a
# folder that holds none of its data.
#   check_install.sh install BUILD_DIR SOURCE_DIR
#   check_install.sh deb     BUILD_DIR SOURCE_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
src=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "$mode" in
install)
  cmake --install "$build" --prefix "$work/prefix" >/dev/null
  root="$work/prefix"
  ;;
deb)
  (cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
  deb=$(ls "$work"/pkg/calora_*.deb)
  # Read whole before it is searched: grep -q stops at the first match, and with pipefail the writer cut off
  # by it would fail the check.
  info=$(dpkg-deb --info "$deb")
  grep -q 'Depends:.*libqt6widgets6' <<<"$info" || { echo "package names no Qt dependency"; exit 1; }
  dpkg-deb -x "$deb" "$work/root"
  root="$work/root/usr"
  ;;
*)
  echo "usage: $0 install|deb BUILD_DIR SOURCE_DIR" >&2
  exit 2
  ;;
esac

for f in bin/calora share/calora/CALORA.SS share/calora/CLIMATE.sqlite share/calora/HTM.sqlite \
         share/calora/help/contents.html share/applications/calora.desktop \
         share/icons/hicolor/scalable/apps/calora.svg; do
  [ -e "$root/$f" ] || { echo "missing from the installation: $f"; exit 1; }
done

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
QT_QPA_PLATFORM=offscreen "$root/bin/calora" --script "$src/tests/install/installed.calora" --home "$work/home"
