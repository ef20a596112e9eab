#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present.
# As root it installs what is missing; otherwise it names the packages.
# Usage: scripts/deps.sh [build|test|package]
set -euo pipefail

# libansilove draws the viewer's PNG pictures; pkg-config finds it.
want=(cmake g++ make pkg-config libgtest-dev libbenchmark-dev libfast-float-dev libansilove-dev time)
case "${1:-build}" in
  test | package)
    # The documents' examples run under dash and page through less.
    want+=(dash less)
    want+=(faketime python3 util-linux chromium fonts-dejavu-core fonts-liberation2 mandoc groff-base man-db dpkg-dev file)
    # The picture tests compare with the ansilove command and read PNGs.
    want+=(ansilove python3-pil)
    ;;
esac
if [ "${1:-build}" = package ]; then
  # The package check lints the .deb and verifies the systemd units it ships.
  want+=(lintian systemd)
fi
if [ -n "${ZENTRA_EXTRA_PACKAGES:-}" ]; then
  read -r -a extra <<<"$ZENTRA_EXTRA_PACKAGES"
  want+=("${extra[@]}")
fi

missing=()
for pkg in "${want[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    *"ok installed"*) ;;
    *) missing+=("$pkg") ;;
  esac
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
