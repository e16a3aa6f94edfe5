#!/usr/bin/env bash
# Runs tirel-sample, top, htop and btop side by side at a 2 s interval for SECONDS seconds
# (60 by default) and prints each one's CPU time (own and children's, in ms) and peak
# resident size. With EXTRA=N it first starts N idle `sleep` processes and ends them after.
# More than one sampler path (an older build, say) runs each beside the others.
# Usage: Benchmarks/collector/compare-cpu.sh [path/to/tirel-sample ...]
set -euo pipefail
if (($# == 0)); then set -- build/default/Tools/tirel-sample/tirel-sample; fi
seconds="${SECONDS_TO_RUN:-60}"
extra="${EXTRA:-0}"
work="$(mktemp -d)"
ticks="$(getconf CLK_TCK)"

sleepers=()
for ((i = 0; i < extra; i++)); do
  sleep 100000 &
  sleepers+=("$!")
done

mkdir -p "$work/config/btop"
printf 'update_ms = 2000\nproc_tree = False\n' > "$work/config/btop/btop.conf"

declare -A pids=()
samplers=()
for ((i = 1; i <= $#; i++)); do
  name="tirel-sample"
  if (($# > 1)); then name="tirel-sample#$i"; fi
  "${!i}" --interval 2 > /dev/null &
  pids[$name]=$!
  samplers+=("$name")
done
top -b -d 2 > /dev/null &
pids[top]=$!
tmux new-session -d -s "cmp-htop-$$" -x 160 -y 50 "exec htop -d 20"
tmux new-session -d -s "cmp-btop-$$" -x 160 -y 50 "XDG_CONFIG_HOME=$work/config exec btop"
sleep 1
pids[htop]="$(tmux list-panes -t "cmp-htop-$$" -F '#{pane_pid}')"
pids[btop]="$(tmux list-panes -t "cmp-btop-$$" -F '#{pane_pid}')"
echo "processes: $(ls /proc | grep -c '^[0-9]')"
for ((i = 1; i <= $#; i++)); do echo "tirel-sample#$i: ${!i}"; done

sleep "$seconds"
printf '%-13s %10s %14s %12s\n' program "own ms" "children ms" "peak RSS KiB"
for name in "${samplers[@]}" top htop btop; do
  pid="${pids[$name]}"
  stat="$(cat "/proc/$pid/stat")"
  read -r -a f <<< "${stat##*) }"
  own=$(( (f[11] + f[12]) * 1000 / ticks ))
  children=$(( (f[13] + f[14]) * 1000 / ticks ))
  peak="$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")"
  printf '%-13s %10d %14d %12d\n' "$name" "$own" "$children" "$peak"
done

for name in "${samplers[@]}"; do kill "${pids[$name]}"; done
kill "${pids[top]}"
tmux kill-session -t "cmp-htop-$$"
tmux kill-session -t "cmp-btop-$$"
if ((${#sleepers[@]})); then kill "${sleepers[@]}"; fi
wait 2> /dev/null || true
rm -rf "$work"
