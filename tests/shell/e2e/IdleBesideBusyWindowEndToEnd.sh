#!/usr/bin/env bash
# The idle installed app beside another program's window that changes its title 50
# times a second (run inside xvfb-run by ctest), under a real window manager that lists
# its clients (xfwm4): the app must not wake for that window's changes. Its wake-ups
# (the voluntary context switches of all its threads, from /proc: each is a thread going
# to sleep after it woke for something; the involuntary ones count how often others took
# the core, which is the machine's load, not the app's doing) over 5 s beside the busy
# window must stay within twice those over 5 s alone, plus 2 a second of slack for a
# loaded machine; following every client's properties cost about 90 a second here.
# Each count starts once the app's wake-ups have settled to a steady pace.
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
  rerun_in_session_bus "$0" "$@"
fi

root=$QUILLON_E2E_ROOT
end_started_on_exit
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset QUILLON_TEST QUILLON_MENU_BAR SESSION_MANAGER
skip_welcome

start_xfwm4 "$root" 60

"$app" 2>"$root/app.err" &
app_pid=$!
"$probe" --band 24 --gap 6 --wait 6 --timeout 60 >/dev/null || fail "the strip never showed its items: $(cat "$root/app.err")"

# The app's threads come and go (a pool's idle thread ends after a while), and the kernel
# counts context switches per thread: a count is taken per thread id, so that a thread
# ending between two readings takes nothing away from the others' wake-ups.
wakeups_by_thread() { # "<thread id> <voluntary context switches so far>" for every thread of the app, to $1
  { awk '/^voluntary_ctxt_switches/ { split(FILENAME, part, "/"); print part[5], $2 }' \
      /proc/"$app_pid"/task/*/status 2>/dev/null || true; } >"$1"
}
woke=0
count_wakeups() { # sets woke to the app's wake-ups during $1 seconds
  wakeups_by_thread "$root/wakeups.before"
  sleep "$1"
  wakeups_by_thread "$root/wakeups.after"
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended while its wake-ups were counted: $(cat "$root/app.err")"
  # A thread that started during the time counts whole.
  woke=$(awk 'NR == FNR { before[$1] = $2; next } { sum += $2 - before[$1] } END { print sum + 0 }' \
    "$root/wakeups.before" "$root/wakeups.after")
}
# Settled: two seconds in a row with about the same wake-ups (within a quarter, and 2),
# whatever the pace: the work of a start or of a new client is over by then.
last_second=-1
wakeups_steady() {
  local previous=$last_second
  count_wakeups 1
  last_second=$woke
  [ "$previous" -ge 0 ] && [ $(( woke > previous ? woke - previous : previous - woke )) -le $(( 2 + previous / 4 )) ]
}
settle() {
  last_second=-1
  wait_for 30 wakeups_steady || fail "the app's wake-ups did not settle $1 (the last second: $last_second)"
}
settle "after its start"
count_wakeups 5
alone=$woke

said_ready() { grep -qx ready "$1" 2>/dev/null; }
"$standins" retitle 50 >"$root/retitle.out" 2>&1 &
pids+=($!)
wait_for 60 said_ready "$root/retitle.out" || fail "the busy window did not start: $(cat "$root/retitle.out")"
# The window manager lists the busy window beside the strip.
busy_listed() { local list; list=$(xprop -root _NET_CLIENT_LIST 2>/dev/null) && [[ $list == *,* ]]; }
wait_for 30 busy_listed || fail "xfwm4 did not list the busy window: $(xprop -root _NET_CLIENT_LIST 2>&1)"
settle "beside the busy window"
count_wakeups 5
beside=$woke
limit=$(( 2 * alone + 10 ))
echo "wake-ups in 5 s: alone $alone, beside a window retitled 50 times a second $beside (limit $limit)"
[ "$beside" -le "$limit" ] || fail "the app woke $beside times in 5 s beside the busy window, $alone alone"

stop_app
echo "1 passed, 0 failed"
