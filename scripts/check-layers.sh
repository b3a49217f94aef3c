#!/usr/bin/env bash
# Checks the include direction of docs/architecture.md: hosts -> app -> engine,
# tools -> engine, and inside the engine each module includes only the modules
# its CMake target links, directly or through them. Prints every offending
# include and exits 1; needs no build. Usage: scripts/check-layers.sh [ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

failures=0
refuse() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

# Project includes of the files under a folder, as "file:line:path".
includes_under() {
  grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$@" --include='*.h' --include='*.cpp' |
    sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"/:/; s/"$//' || true
}

# Layers: a folder may not include any of the folders listed after it.
check_layer() {
  local folder=$1 forbidden=$2 where line path
  shift 2
  while IFS=: read -r where line path; do
    if [[ $path == ../* || $path == ./* ]]; then
      refuse "$where:$line" "include \"$path\" relative to the file; spell it from the project root"
    elif [[ $path =~ ^($forbidden)/ ]]; then
      refuse "$where:$line" "$folder includes $path (a layer above it)"
    fi
  done < <(includes_under "$folder" "$@")
}
check_layer engine 'app|hosts|tools|tests|bench'
check_layer app 'hosts|tools|tests|bench'
check_layer tools 'app|hosts|tests|bench' --exclude-dir=textfit
# The text-fit tool measures the app's own scene: it alone may include the app.
check_layer tools/textfit 'hosts|tests|bench'
check_layer hosts 'tools|tests|bench'

# Include folders come only from vistora_expose_headers; one naming the
# project root or a source folder would let a target see past what it links.
while IFS=: read -r where line _; do
  refuse "$where:$line" "include folder set by hand; use vistora_expose_headers (cmake/expose_headers.cmake)"
done < <(grep -rn --include=CMakeLists.txt -E 'target_include_directories|include_directories\(' engine app hosts tools tests bench CMakeLists.txt || true)

# The engine's module order is its link graph: engine/<m>/CMakeLists.txt names
# the engine_* targets it links.
declare -A links
for list in engine/*/CMakeLists.txt; do
  module=$(basename "$(dirname "$list")")
  links[$module]=$(grep -oE 'engine_[a-z_]+' "$list" | sed 's/^engine_//' | grep -vx "$module" | sort -u | tr '\n' ' ' || true)
done

below() {
  local todo=(${links[$1]}) seen=" " next
  while ((${#todo[@]})); do
    next=${todo[0]}
    todo=("${todo[@]:1}")
    [[ $seen == *" $next "* ]] && continue
    seen+="$next "
    todo+=(${links[$next]:-})
  done
  echo "$seen"
}

for module in "${!links[@]}"; do
  allowed=$(below "$module")
  if [[ $allowed == *" $module "* ]]; then
    refuse "engine/$module/CMakeLists.txt" "engine_$module links itself back through$allowed"
  fi
  while IFS=: read -r where line path; do
    [[ $path =~ ^engine/([a-z_]+)/ ]] || continue
    other=${BASH_REMATCH[1]}
    [[ $other == "$module" || $allowed == *" $other "* ]] && continue
    refuse "$where:$line" "engine/$module includes $path, but engine_$module does not link engine_$other"
  done < <(includes_under "engine/$module")
done

if ((failures)); then
  echo "check-layers: $failures finding(s) against the layer order (docs/architecture.md)" >&2
  exit 1
fi
echo "check-layers: engine, app, hosts and tools include only downwards"
