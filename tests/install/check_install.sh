#!/usr/bin/env bash
# Installs the build into a fresh prefix (or unpacks the Debian package) and runs the installed program from a
# folder that holds none of its data; checks the desktop integration and, for the package, its control data; or
# builds the package and has lintian check it.
#   check_install.sh install BUILD_DIR SOURCE_DIR
#   check_install.sh deb     BUILD_DIR SOURCE_DIR
#   check_install.sh lintian BUILD_DIR SOURCE_DIR   (exit 77: skipped, lintian can't be had)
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
  depends=$(grep '^ Depends:' <<<"$info" || true)
  for need in libqt6widgets6 libqt6sql6-sqlite fonts-liberation2 libc6; do
    grep -q "[ ,]$need\b" <<<"$depends" || { echo "the package does not depend on $need: $depends"; exit 1; }
  done
  if grep -q 'libqt6test6' <<<"$depends"; then
    echo "the package depends on the test library: $depends"
    exit 1
  fi
  dpkg-deb -x "$deb" "$work/root"
  root="$work/root/usr"
  ;;
lintian)
  if ! command -v lintian >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo -n"
    if ! DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends lintian >/dev/null 2>&1; then
      echo "SKIP: lintian is not installed, and apt-get could not install it (needs root or sudo without a password, and the package lists)"
      exit 77
    fi
  fi
  (cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
  deb=$(ls "$work"/pkg/calora_*.deb)
  lintian --version
  # Errors fail the check; warnings and notes are shown for the reader.
  lintian --fail-on error --display-info "$deb"
  echo "lintian: no errors"
  exit 0
  ;;
*)
  echo "usage: $0 install|deb BUILD_DIR SOURCE_DIR" >&2
  exit 2
  ;;
esac

for f in bin/calora share/calora/CALORA.SS share/calora/CLIMATE.sqlite share/calora/HTM.sqlite \
         share/calora/help/contents.html share/applications/calora.desktop \
         share/icons/hicolor/scalable/apps/calora.svg share/mime/packages/calora.xml \
         share/doc/calora/copyright share/doc/calora/changelog.gz share/man/man1/calora.1.gz; do
  [ -e "$root/$f" ] || { echo "missing from the installation: $f"; exit 1; }
done

# The program itself does not need the test library.
needed=$(readelf -d "$root/bin/calora")
if grep -q 'libQt6Test' <<<"$needed"; then
  echo "the installed program links the test library"
  exit 1
fi

# The desktop entry hands the file to the program and names the design files' type, which the shared MIME
# database takes from the installed description: both spellings of the extension, and the file's first line.
entry="$root/share/applications/calora.desktop"
grep -qx 'Exec=calora %f' "$entry" || { echo "the desktop entry does not pass the file: $(grep '^Exec' "$entry")"; exit 1; }
grep -qx 'MimeType=application/x-calora-design;' "$entry" || { echo "the desktop entry names no design type"; exit 1; }
if command -v update-mime-database >/dev/null 2>&1; then
  mkdir -p "$work/mime/packages"
  cp "$root/share/mime/packages/calora.xml" "$work/mime/packages/"
  for glob in '*.SS' '*.ss'; do
    grep -qF "<glob pattern=\"$glob\"/>" "$work/mime/packages/calora.xml" || { echo "design files declare no glob $glob"; exit 1; }
  done
  update-mime-database "$work/mime" >/dev/null 2>&1 || { echo "the shared MIME database refuses calora.xml"; exit 1; }
  # A glob without the ":cs" flag matches in any letter case: house.SS as house.ss.
  globs=$(cat "$work/mime/globs2")
  grep -qx '[0-9]*:application/x-calora-design:\*\.ss' <<<"$globs" || { echo "no glob for design files: $globs"; exit 1; }
  grep -q 'application/x-calora-design' "$work/mime/magic" || { echo "design files are not known by their first line"; exit 1; }
fi

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
QT_QPA_PLATFORM=offscreen "$root/bin/calora" --script "$src/tests/install/installed.calora" --home "$work/home"
