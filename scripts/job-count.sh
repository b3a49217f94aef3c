#!/usr/bin/env bash
# Prints how many build or test jobs to run at once: the CPUs this process may use (nproc
# honours the affinity mask, so `taskset -c 0,1` gives 2), but no more than the available
# memory holds at 1.5 GB a job (the compiler on the largest files, a sanitized test).
set -euo pipefail
cpus=$(nproc)
availableKb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
byMemory=$((${availableKb:-0} / (1536 * 1024)))
jobs=$((cpus < byMemory ? cpus : byMemory))
echo $((jobs > 0 ? jobs : 1))
