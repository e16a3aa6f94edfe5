#!/usr/bin/env bash
# The collector's cycle at several sizes of the process table: for each COUNT it starts
# idle `sleep` processes until the machine has COUNT processes besides kernel threads
# (none when it already has as many), runs CollectorBenchmark's whole cycle and prints
# the median CPU time per cycle and per process sampled. The sleepers end before the next count.
# Usage: Benchmarks/collector/process-counts.sh [path/to/CollectorBenchmark] [COUNT ...]
set -euo pipefail
benchmark="${1:-build/default/Benchmarks/collector/CollectorBenchmark}"
shift || true
if (($# == 0)); then set -- 300 600 1300; fi

sleepers=()
stop_sleepers() {
  if ((${#sleepers[@]})); then kill "${sleepers[@]}" 2> /dev/null || true; fi
  wait 2> /dev/null || true
  sleepers=()
}
trap stop_sleepers EXIT

printf '%8s %12s %14s\n' processes "cycle µs" "µs per process"
for count in "$@"; do
  # Kernel threads are children of kthreadd (pid 2) or kthreadd itself.
  present=$(ps -e -o pid=,ppid= | awk '$1 != 2 && $2 != 2' | wc -l)
  for ((i = present; i < count; i++)); do
    sleep 100000 &
    sleepers+=("$!")
  done
  sleep 1
  "$benchmark" --benchmark_filter=BM_SampleCycle --benchmark_repetitions=5 --benchmark_min_time=1 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2> /dev/null |
    awk -F, '/_median"?,/ { printf "%8d %12.1f %14.2f\n", $NF, $4, $4 / $NF }'
  stop_sleepers
done
