#!/usr/bin/env bash
# Run by hand, never by ctest: a start of the installed app with a heavy user's stores,
# beside a plain start. Needs ./scripts/build first (the bundle and
# build/cmake/bench/startup/startup_seed); runs under xvfb-run when there is no display.
#
#   bench/startup/run-startup.sh [starts per case, default 3]
#   QUILLON_BENCH_CASES="plain todos" bench/startup/run-startup.sh   (a subset: plain todos mottos)
#   QUILLON_APP=<other bundle>/bin/quillon-todo bench/startup/run-startup.sh   (e.g. a "before" build;
#     its folder must end in ".app", or the app counts as a development build and reads no seeded data)
#
# Cases, each start with fresh XDG folders, a private session bus and the welcome done:
#   plain   no data files
#   todos   5,000 open and 5,000 completed to-dos, each with 8 subtasks and a reminder
#   mottos  2,000 mottos
# The private bus has no notification server, so no reminder is handed to one: the figures
# leave out scheduling the reminders with the desktop.
#
# Figures per start:
#   strip s   wall time from the exec to the menu bar's strip shown ("strip.mapped" in the
#             event log, stamped by the app)
#   cpu s     utime+stime of the process once it settled (no CPU used over one second)
#   peak MB   VmHWM, the process's peak resident memory, once settled
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${QUILLON_APP:-$root/build/QuillonTodo.app/bin/quillon-todo}
seed=$root/build/cmake/bench/startup/startup_seed
starts=${1:-3}
cases=${QUILLON_BENCH_CASES:-plain todos mottos}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
. "$root/tests/support/EndToEndHelpers.sh"
for tool in "$app" "$seed"; do [ -x "$tool" ] || fail "missing $tool (run ./scripts/build)"; done
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST
hz=$(getconf CLK_TCK)

end_started_on_exit
make_run_folder top
use_private_session_bus "$top"

# The seeded folders, made once per case and copied for each start.
for kind in todos mottos; do
  [[ " $cases " == *" $kind "* ]] || continue
  mkdir -p "$top/seed-$kind"
  "$seed" "$top/seed-$kind" "$kind" || fail "startup_seed could not write the $kind"
done

cpu_of() { awk -v hz="$hz" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }
peak_mb() { awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# The event log's stamp of the first strip.mapped, in ms since the epoch.
strip_ms() {
  log_lines | grep -F '"event":"strip.mapped"' | grep -F '"module":"menubar"' |
    awk 'NR == 1 { if (match($0, /"timestamp":"[^"]*"/)) print substr($0, RSTART + 13, RLENGTH - 14) }' |
    { read -r stamp && date -d "$stamp" +%s%3N; }
}

one_start() { # <case> <n>
  local kind=$1 run=$top/$1-$2 started previous="" current strip
  mkdir -p "$run"
  use_private_xdg_folders "$run"
  skip_welcome
  [ "$kind" = plain ] || cp "$top/seed-$kind"/* "$XDG_DATA_HOME/QuillonTodo/"
  started=$(now_ms)
  "$app" >"$run/app.out" 2>"$run/app.err" &
  app_pid=$!
  shown() { has_records strip.mapped '"module":"menubar"' 1 || process_ended "$app_pid"; }
  wait_for 300 shown || fail "$kind: no strip within 300 s"
  process_ended "$app_pid" && fail "$kind: the app ended at start: $(tail -c 300 "$run/app.err")"
  settled() {
    current=$(cpu_of "$app_pid")
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 1
    return 1
  }
  wait_for 300 settled || fail "$kind: still busy 300 s after its strip showed"
  if log_lines | grep -qF '"event":"load.failed"'; then fail "$kind: a store failed to load"; fi
  strip=$(strip_ms) || fail "$kind: the strip's record has no time stamp"
  printf '%-7s strip %6.2f s   cpu %6.2f s   peak %5s MB\n' "$kind" \
    "$(awk -v ms=$((strip - started)) 'BEGIN { print ms / 1000 }')" "$current" "$(peak_mb "$app_pid")"
  stop_app "$run/app.err"
}

for kind in $cases; do
  for n in $(seq "$starts"); do one_start "$kind" "$n"; done
done
