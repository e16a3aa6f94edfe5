# Shared by the desktop checks (sourced): starting and ending the program in a desktop
# session, and reading what the session's services hold for it. The sourcing script
# sets `check` (its name, for messages) before sourcing.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
log="$QUARNO_SESSION_DIR/app.log"
pid=
finish() {
  local status=$?
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  if ((status != 0)); then
    echo "--- program output" >&2
    cat "$log" >&2 || true
  fi
  exit "$status"
}
trap finish EXIT

fail() {
  echo "$check: $*" >&2
  exit 1
}
say() { echo "$check: $*"; }

# Waits up to 30 s for a condition.
wait_for() {
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.1
  done
  return 1
}

# Waits up to 2 s.
wait_briefly() {
  local tries
  for ((tries = 0; tries < 20; tries++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

shot() {
  [[ -n ${QUARNO_SHOT_DIR:-} ]] || return 0
  mkdir -p "$QUARNO_SHOT_DIR"
  timeout 20 "$here/x11-screenshot" "$QUARNO_SHOT_DIR/$1.png" || echo "$check: no screenshot" >&2
}

call() { gdbus call --session "$@"; }
viewable() { xwininfo -name "$1" | grep -q "Map State: IsViewable"; }

pid_of() {
  call --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" 2>/dev/null | sed -n 's/(uint32 \([0-9]*\),)/\1/p'
}

# The program's unique names on the session bus.
bus_names() {
  local name
  for name in $(call --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" | tr -d "'"); do
    [[ $(pid_of "$name") == "$pid" ]] && echo "$name"
  done
  return 0
}

# The program's item among those the tray's watcher holds: "name/path" (KDE's watcher) or
# "name@/path" (GNOME's AppIndicator extension).
tray_item() {
  local item
  for item in $(call --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems |
    grep -o "'[^']*'" | tr -d "'"); do
    if [[ $(pid_of "${item%%[@/]*}") == "$pid" ]]; then
      echo "$item"
      return 0
    fi
  done
  return 1
}

# Every global-shortcut session the portal holds for the program, over all its connections.
portal_sessions() {
  local name sender
  for name in $(bus_names); do
    sender=${name#:}
    sender=${sender//./_}
    call --dest org.freedesktop.portal.Desktop --object-path "/org/freedesktop/portal/desktop/session/$sender" \
      --method org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null | grep -o '<node name="[^"]*"' |
      sed "s/.*\"\(.*\)\"/$sender\/\1/" || true
  done
}

start_app() {
  "$1" >"$log" 2>&1 &
  pid=$!
}

stop_app() {
  local status=0 tries
  kill -TERM "$pid"
  for ((tries = 0; tries < 100; tries++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" || status=$?
  pid=
  ((status == 0)) || fail "ended with status $status after SIGTERM"
}
