#!/usr/bin/env bash
# Installs every Debian package Vistora needs to build, test and run. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev libfribidi-dev
  nlohmann-json3-dev libpugixml-dev libspng-dev libpng-dev zlib1g-dev libturbojpeg0-dev
  libv4l-dev libhwy-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonts-material-design-icons-iconfont
  xvfb xauth
  desktop-file-utils appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
