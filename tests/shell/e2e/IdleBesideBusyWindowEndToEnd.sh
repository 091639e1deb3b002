#!/usr/bin/env bash
# The idle installed app beside another program's window that changes its title 50
# times a second (run inside xvfb-run by ctest), under a real window manager that lists
# its clients (xfwm4): the app must not wake for that window's changes. Its wake-ups
# (context switches of all its threads, from /proc) over 5 s beside the busy window
# must stay within twice those over 5 s alone, plus 2 a second of slack for a loaded
# machine; following every client's properties cost about 90 a second here.
#   IdleBesideBusyWindowEndToEnd.sh <bundle bin/quillon-todo> <strip_probe> <desktop_stand_ins>
set -euo pipefail
app=$1
probe=$2
standins=$3

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
for tool in xfwm4 dbus-run-session xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

# xfwm4 reads its settings through a session bus of its own.
if [ -z "${QUILLON_E2E_ROOT:-}" ]; then
  QUILLON_E2E_ROOT=$(mktemp -d)
  export QUILLON_E2E_ROOT
  use_private_xdg_folders "$QUILLON_E2E_ROOT"
  status=0
  dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$QUILLON_E2E_ROOT" 2>/dev/null || { sleep 0.5; rm -rf "$QUILLON_E2E_ROOT" || true; }
  exit "$status"
fi

root=$QUILLON_E2E_ROOT
pids=()
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset QUILLON_TEST QUILLON_MENU_BAR SESSION_MANAGER
for folder in QuillonTodo QuillonTodo-Development; do
  mkdir -p "$XDG_DATA_HOME/$folder"
  printf '{"version":1,"completed":true,"menuBarHintSeen":true}' >"$XDG_DATA_HOME/$folder/welcome.json"
done

xfwm4 --compositor=off >"$root/xfwm4.log" 2>&1 &
pids+=($!)
wait_for 30 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "xfwm4 did not start"

"$app" 2>"$root/app.err" &
app_pid=$!
"$probe" --band 24 --gap 6 --wait 6 --timeout 30 >/dev/null || fail "the strip never showed its items: $(cat "$root/app.err")"

wakeups() { # context switches of every thread of the app so far
  cat /proc/"$app_pid"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { sum += $2 } END { print sum + 0 }'
}
over() { # wake-ups during $1 seconds
  local before
  before=$(wakeups)
  sleep "$1"
  echo $(( $(wakeups) - before ))
}
sleep 2  # the start's own work settles
alone=$(over 5)

"$standins" retitle 50 >"$root/retitle.out" 2>&1 &
pids+=($!)
wait_for 10 grep -qx ready "$root/retitle.out" || fail "the busy window did not start"
busy_listed() { xprop -root _NET_CLIENT_LIST | grep -q ","; }
wait_for 10 busy_listed || true
sleep 1
beside=$(over 5)
limit=$(( 2 * alone + 10 ))
echo "wake-ups in 5 s: alone $alone, beside a window retitled 50 times a second $beside (limit $limit)"
[ "$beside" -le "$limit" ] || fail "the app woke $beside times in 5 s beside the busy window, $alone alone"

kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "SIGTERM ended the app with status $status"
echo "1 passed, 0 failed"
