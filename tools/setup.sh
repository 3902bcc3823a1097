#!/usr/bin/env bash
# Installs what building and testing Calora needs, when it is missing: the compiler and Qt 6, the fonts the
# summary sheet is laid out in (fonts-liberation2: metric twins of Arial, Times and Courier), Xvfb for screenshots,
# pdftotext for reading printed reports back, python3 for the whole-house sheet, dpkg-shlibdeps and file for
# the Debian package's dependencies, and CUPS with its PDF printer for printing through a real print queue. Safe to
# run again: it does nothing once everything is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  fonts-liberation2
  xvfb xauth poppler-utils python3
  dpkg-dev file
  cups printer-driver-cups-pdf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "setup: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
