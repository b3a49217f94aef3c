#!/usr/bin/env bash
# Renders the SVG icon into the PNG sizes of the hicolor theme, for desktops
# and software centres that do not draw SVG. Run after changing the SVG and
# commit the PNGs (needs rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging"
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --output "icons/${size}x${size}/vistora.png" vistora.svg
done
