#!/usr/bin/env bash
# Installs what building and testing Calora needs, when it is missing: the compiler and Qt 6, the fonts the
# summary sheet is laid out in (fonts-liberation2: metric twins of Arial, Times and Courier), Xvfb for screenshots,
# pdftotext for reading printed reports back, python3 for the whole-house sheet, dpkg-shlibdeps and file for
# the Debian package's dependencies, the locales the tests run the program under (German and French write a
# decimal comma; Japanese another script), and CUPS with its PDF printer for printing through a real print queue.
# Safe to run again: it does nothing once everything is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  fonts-liberation2
  xvfb xauth poppler-utils python3
  dpkg-dev file
  locales
  cups printer-driver-cups-pdf
)

# Locales the program is tested under besides C: every figure must read and print the same in each.
test_locales=(de_DE fr_FR ja_JP)

# Generates the test locales that `locale -a` lacks (names there are normalised: de_DE.utf8).
make_locales() {
  local have want
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  for want in "${test_locales[@]}"; do
    if ! printf '%s\n' "$have" | grep -qx "$(printf '%s' "$want" | tr 'A-Z' 'a-z').utf8"; then
      if command -v localedef >/dev/null 2>&1; then
        echo "setup: generating the locale $want.UTF-8"
        $SUDO localedef -i "$want" -f UTF-8 "$want.UTF-8" || echo "setup: could not generate $want.UTF-8" >&2
      fi
    fi
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

need_locales() {
  local have want
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  for want in "${test_locales[@]}"; do
    printf '%s\n' "$have" | grep -qx "$(printf '%s' "$want" | tr 'A-Z' 'a-z').utf8" || return 0
  done
  return 1
}

if [ ${#missing[@]} -eq 0 ] && ! need_locales; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  elif [ ${#missing[@]} -eq 0 ]; then
    # Only test locales are missing: the build needs none of them, and the tests that do say they are skipped.
    echo "setup: need root (or sudo) to generate the test locales ${test_locales[*]}.UTF-8; their tests are skipped" >&2
    exit 0
  else
    echo "setup: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
make_locales
