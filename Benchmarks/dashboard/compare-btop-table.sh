#!/usr/bin/env bash
# compare-btop.sh at 1 s and at 2 s, REPETITIONS times (3 by default), as one table:
# CPU seconds per minute of the app with two columns + X server, of btop + terminal server,
# their ratio, and of the app in the tray. Run it inside scripts/gui-session with room:
#   QUARNO_GUI_TIMEOUT=1200 scripts/gui-session Benchmarks/dashboard/compare-btop-table.sh [path/to/quarno-tirel]
set -euo pipefail
here="$(dirname "$(realpath "$0")")"
app="$(realpath "${1:-build/default/Sources/QuarnoTirel/quarno-tirel}")"
repetitions="${REPETITIONS:-3}"

row() { # the figures of one compare-btop.sh run: app+X, btop+tmux, tray app+X
  awk '/^  app \+ X server/ { app[n++] = $NF } /^  btop \+ terminal server/ { btop = $NF }
       END { printf "%s %s %s\n", app[0], btop, app[1] }'
}

echo "| rep | 1 s app + X | 1 s btop + tmux | 1 s ratio | 2 s app + X | 2 s btop + tmux | 2 s ratio | tray at 1 s | tray at 2 s |"
echo "|---|---|---|---|---|---|---|---|---|"
for rep in $(seq 1 "$repetitions"); do
  read -r a1 b1 t1 < <("$here/compare-btop.sh" "$app" 1 | row)
  read -r a2 b2 t2 < <("$here/compare-btop.sh" "$app" 2 | row)
  awk -v r="$rep" -v a1="$a1" -v b1="$b1" -v t1="$t1" -v a2="$a2" -v b2="$b2" -v t2="$t2" 'BEGIN {
    printf "| %d | %.3f | %.3f | %.2f | %.3f | %.3f | %.2f | %.3f | %.3f |\n",
      r, a1, b1, (b1 > 0 ? a1 / b1 : 0), a2, b2, (b2 > 0 ? a2 / b2 : 0), t1, t2 }'
done
