#!/usr/bin/env bash
# Builds Vistora and runs it. Options are passed to the app (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(bash scripts/job-count.sh)" --target vistora
exec ./build/hosts/vistora "$@"
