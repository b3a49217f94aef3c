#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what packagers,
# desktops, software centres and `man` get. Usage: installed_files_test.sh BUILD SOURCE
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "installed files: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

desktop-file-validate "$share/applications/vistora.desktop"
grep -qx 'Exec=vistora %F' "$share/applications/vistora.desktop" || fail "the desktop entry does not pass files on"
appstreamcli validate-tree --no-net "$prefix" >/dev/null || appstreamcli validate-tree --no-net "$prefix"

page=$share/man/man1/vistora.1
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has warnings: $warnings"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'vistora - selfie camera' || fail "the man page shows no NAME line"

for size in 16 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/vistora.png
  # A PNG's width and height are the big-endian words at bytes 16 to 23.
  [ "$(od -An -j16 -N8 -tx1 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "no ${size}x${size} PNG icon"
done
[ -f "$share/icons/hicolor/scalable/apps/vistora.svg" ] || fail "no SVG icon"
[ -f "$share/doc/vistora/LICENSE" ] || fail "no licence file"

program=$prefix/bin/vistora
readelf -S "$program" | grep -q '\.debug_info' && fail "the installed program carries debug information"
grep -qaF "$(realpath "$source")" "$program" && fail "the installed program names the source tree"
grep -qaF "$(realpath "$build")" "$program" && fail "the installed program names the build tree"

# It runs from where it was installed, and says so clearly when its assets are gone.
echo "frames 2" | "$program" --headless --script - --data-dir "$prefix/data" >/dev/null || fail "the installed program does not run"
[ "$("$program" looks | wc -l)" = 60 ] || fail "the installed program lists no 60 looks"
bash -c "source '$share/bash-completion/completions/vistora' && complete -p vistora" >/dev/null || fail "no bash completion"
mv "$share/vistora/assets" "$share/vistora/assets-gone"
if "$program" --headless --script - --data-dir "$prefix/data" </dev/null 2>"$prefix/error"; then
  fail "without its assets the program exits 0"
fi
grep -q "the app's assets are missing: no folder $share/vistora/assets" "$prefix/error" || fail "unclear error: $(cat "$prefix/error")"
"$program" looks >/dev/null 2>"$prefix/error" && fail "without its assets 'vistora looks' exits 0"
grep -q "the app's looks are missing: cannot read $share/vistora/assets/Looks/looks.txt" "$prefix/error" ||
  fail "unclear error: $(cat "$prefix/error")"
