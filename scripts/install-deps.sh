#!/usr/bin/env bash
# Installs every Debian package Vistora needs to build, test and run. Idempotent. With
# --clang also clang and its libFuzzer, for scripts/fuzz.sh and the clang build.
# With --arm64 also what cross-builds it for 64-bit ARM and runs its tests
# under qemu (scripts/test-arm64.sh); that build has no desktop host.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev libfribidi-dev
  nlohmann-json3-dev libpugixml-dev libicu-dev libspng-dev libpng-dev zlib1g-dev libdeflate-dev libturbojpeg0-dev libjpeg62-turbo-dev
  libv4l-dev libhwy-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonts-material-design-icons-iconfont fonts-font-awesome
  xvfb xauth libdbus-1-dev dbus-daemon xdg-utils
  desktop-file-utils appstream man-db
)
ARM64_PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
  libgtest-dev:arm64 libgmock-dev:arm64
  libfreetype-dev:arm64 libharfbuzz-dev:arm64 libfontconfig-dev:arm64
  libspng-dev:arm64 zlib1g-dev:arm64 libdeflate-dev:arm64 libturbojpeg0-dev:arm64 libjpeg62-turbo-dev:arm64 libv4l-dev:arm64 libhwy-dev:arm64
  libpugixml-dev:arm64 libfribidi-dev:arm64 libicu-dev:arm64
)
if [ "${1:-}" = "--arm64" ]; then
  PACKAGES+=("${ARM64_PACKAGES[@]}")
fi
if [ "${1:-}" = "--clang" ]; then
  PACKAGES+=(clang clang-format libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ "${1:-}" = "--arm64" ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
fi
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
