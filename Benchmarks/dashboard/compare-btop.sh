#!/usr/bin/env bash
# The app against btop, side by side in one run, at one interval (1 s by default): the app
# with its dashboard showing the CPU and memory columns, counted together with the X server
# it draws on, and btop in a terminal multiplexer, counted together with that terminal
# server. Then the app with the dashboard closed (tray only). Prints CPU seconds per minute.
# Run it inside scripts/gui-session:
#   scripts/gui-session Benchmarks/dashboard/compare-btop.sh [path/to/quarno-tirel] [interval]
set -euo pipefail
app="$(realpath "${1:-build/default/Sources/QuarnoTirel/quarno-tirel}")"
interval="${2:-1}"
seconds="${SECONDS_TO_RUN:-60}"
ticks="$(getconf CLK_TCK)"
work="$(mktemp -d)"
: "${DISPLAY:?run inside scripts/gui-session}"

cpu_ticks() { # utime + stime of one process
  local stat
  stat="$(cat "/proc/$1/stat")"
  read -r -a f <<< "${stat##*) }"
  echo $((f[11] + f[12]))
}

# The session's X server: the Xvfb whose cookie file sits beside our client cookie file.
session_dir="$(dirname "${XAUTHORITY:?run inside scripts/gui-session}")"
xserver=""
for p in /proc/[0-9]*; do
  line="$( (tr '\0' ' ' < "$p/cmdline") 2> /dev/null || true)"
  if [[ $line == Xvfb*"-auth $session_dir/server.auth"* ]]; then xserver="${p#/proc/}"; fi
done
[[ -n $xserver ]] || { echo "no Xvfb for $DISPLAY" >&2; exit 1; }

mkdir -p "$work/config/quarno" "$work/config/btop" "$work/runtime"
chmod 700 "$work/runtime"
printf '{"tirelInterval": %s, "tirelDashboardExpandedModules": "cpu,memory"}\n' "$interval" \
  > "$work/config/quarno/org.quarno.tirel.json"
printf 'update_ms = %d\nproc_tree = False\n' "$((interval * 1000))" > "$work/config/btop/btop.conf"

XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$app" > "$work/app.log" 2>&1 &
app_pid=$!
session="cmp-btop-$$"
tmux -L "$session" new-session -d -s "$session" -x 160 -y 50 "XDG_CONFIG_HOME=$work/config exec btop"
sleep 1
btop_pid="$(tmux -L "$session" list-panes -t "$session" -F '#{pane_pid}')"
tmux_pid="$(tmux -L "$session" display-message -p '#{pid}')"
stop() {
  kill "$app_pid" 2> /dev/null || true
  tmux -L "$session" kill-server 2> /dev/null || true
  wait "$app_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap stop EXIT
sleep 8 # launch, first samples, the window drawn

measure() { # prints CPU seconds per minute of each pid given, over $seconds
  local -a before=()
  local pid
  for pid in "$@"; do before+=("$(cpu_ticks "$pid")"); done
  sleep "$seconds"
  local i=0
  for pid in "$@"; do
    awk -v d="$(($(cpu_ticks "$pid") - before[i]))" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.3f\n", d * 60 / (t * s) }'
    i=$((i + 1))
  done
}

sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a + b }'; }

echo "interval ${interval} s, ${seconds} s measured, CPU seconds per minute"
read -r -d '' app_s x_s btop_s tmux_s < <(measure "$app_pid" "$xserver" "$btop_pid" "$tmux_pid"; printf '\0') || true
printf '%-34s %8s\n' "app, dashboard with two columns" "$app_s" "X server" "$x_s" \
  "  app + X server" "$(sum "$app_s" "$x_s")" "btop" "$btop_s" "terminal server (tmux)" "$tmux_s" \
  "  btop + terminal server" "$(sum "$btop_s" "$tmux_s")"

# Tray only: the dashboard closed through the window manager.
window="$(xdotool search --sync --onlyvisible --name '^quarno Tirel$' | head -n 1)"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+F4
sleep 1
if xdotool search --onlyvisible --name '^quarno Tirel$' > /dev/null; then echo "the dashboard did not close" >&2; exit 1; fi
sleep 8 # the first hidden period
read -r -d '' app_s x_s < <(measure "$app_pid" "$xserver"; printf '\0') || true
printf '%-34s %8s\n' "app, tray only" "$app_s" "X server" "$x_s" "  app + X server" "$(sum "$app_s" "$x_s")"
