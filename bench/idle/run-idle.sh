#!/usr/bin/env bash
# Idle cost of the installed app beside a minimal Qt strip, measured in the same run
# on one Xvfb display, and the memory and opening time of the to-do panel with 500
# to-dos. Needs ./scripts/build first (the bundle and build/cmake/bench/idle).
#
#   bench/idle/run-idle.sh [seconds per case, default 60]
#   QUILLON_BENCH_CASES="idle todos" bench/idle/run-idle.sh   (a subset: idle busy-idle horizontal motto-scroll todos)
#   QUILLON_APP=<other bundle>/bin/quillon-todo bench/idle/run-idle.sh   (e.g. a "before" build)
#     The other bundle's folder must end in ".app" (cmake --install build/cmake --prefix /tmp/before.app):
#     elsewhere the app counts as a development build, reads none of the seeded data and shows its welcome.
#
# Cases, each with fresh XDG folders:
#   idle        every item shown, 10 to-dos, nothing running, one motto
#   busy-idle   a running to-do stopwatch, three rotating mottos (5 s), system figures every 2 s
#   horizontal  as busy-idle with the mottos scrolling sideways
#   motto-scroll  the scrolling motto alone: three mottos sideways, nothing else running
#   todos-10 / todos-500   resident memory before the panel opens, then the opening time
#
# Figures per process over the measured window (after a 5 s settle):
#   cpu%      utime+stime ticks from /proc/<pid>/stat over wall time, of one core
#   wakeups/s voluntary+involuntary context switches summed over /proc/<pid>/task/*/status
#             (threads alive at both ends; the main thread's share is shown apart)
#   rss       VmRSS at the end
# The opening time is the "panel.opened" event-log timestamp minus the moment the
# click was sent, so it includes building the panel's rows and showing the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${QUILLON_APP:-$root/build/QuillonTodo.app/bin/quillon-todo}
strip=$root/build/cmake/bench/idle/idle_minimal_strip
seed=$root/build/cmake/bench/idle/idle_seed
seconds=${1:-60}
hz=$(getconf CLK_TCK)
for tool in "$app" "$strip" "$seed"; do [ -x "$tool" ] || { echo "missing $tool (run ./scripts/build)" >&2; exit 1; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
unset QUILLON_TEST

# ticks ctx main_ctx rss_kb
sample() {
  local pid=$1 ticks ctx=0 main=0 task v n
  ticks=$(sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}')
  for task in /proc/"$pid"/task/*; do
    v=$(awk '/^voluntary_ctxt_switches/{a=$2} /^nonvoluntary_ctxt_switches/{b=$2} END{print a+b}' "$task/status" 2>/dev/null || echo 0)
    ctx=$((ctx + v))
    [ "${task##*/}" = "$pid" ] && main=$v
  done
  n=$(awk '/^VmRSS/{print $2}' "/proc/$pid/status")
  echo "$ticks $ctx $main $n"
}

report() {  # label pid before after elapsed
  read -r t0 c0 m0 _ <<<"$3"
  read -r t1 c1 m1 r1 <<<"$4"
  awk -v l="$1" -v t=$((t1 - t0)) -v c=$((c1 - c0)) -v m=$((m1 - m0)) -v r="$r1" -v s="$5" -v hz="$hz" \
    'BEGIN { printf "%-26s cpu %5.2f%%  wakeups/s %6.1f (main thread %6.1f)  rss %6.1f MB\n", l, 100*t/hz/s, c/s, m/s, r/1024 }'
}

fresh_home() {  # folder
  mkdir -p "$1"/{data,config,cache,state,runtime}
  chmod 700 "$1/runtime"
}

start_app() {  # home
  XDG_DATA_HOME=$1/data XDG_CONFIG_HOME=$1/config XDG_CACHE_HOME=$1/cache XDG_STATE_HOME=$1/state \
    XDG_RUNTIME_DIR=$1/runtime "$app" >"$1/app.out" 2>&1 &
  echo $!
}

measure_case() {  # label todos mottos mode [running]
  local home=$work/$1
  fresh_home "$home"
  "$seed" "$home/data/QuillonTodo" "$2" "$3" "$4" "${5:-}"
  local app_pid strip_pid
  app_pid=$(start_app "$home"); pids+=("$app_pid")
  "$strip" >/dev/null 2>&1 & strip_pid=$!; pids+=("$strip_pid")
  sleep 5
  local a0 s0 a1 s1 start end
  start=$(date +%s.%N); a0=$(sample "$app_pid"); s0=$(sample "$strip_pid")
  sleep "$seconds"
  end=$(date +%s.%N); a1=$(sample "$app_pid"); s1=$(sample "$strip_pid")
  local elapsed; elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN{print b-a}')
  report "$1 app" "$app_pid" "$a0" "$a1" "$elapsed"
  report "$1 minimal strip" "$strip_pid" "$s0" "$s1" "$elapsed"
  kill "$app_pid" "$strip_pid"; wait "$app_pid" "$strip_pid" 2>/dev/null || true
}

# The to-do item's centre: the pointer sweeps the strip from the right until the
# event log records it entering the to-do item.
todo_item_x() {  # home
  local x
  for ((x = 1900; x > 900; x -= 6)); do
    xdotool mousemove "$x" 12
    sleep 0.05
    if grep -hs '"menubar.hover_entered"' "$1"/state/Quillon/*.jsonl | grep -q '"todo"'; then echo $((x - 20)); return; fi
  done
  echo 0
}

panel_case() {  # todos
  local label=todos-$1 home=$work/todos-$1
  fresh_home "$home"
  "$seed" "$home/data/QuillonTodo" "$1" 1 vertical
  local app_pid; app_pid=$(start_app "$home"); pids+=("$app_pid")
  sleep 6
  read -r _ _ _ rss <<<"$(sample "$app_pid")"
  local x; x=$(todo_item_x "$home")
  xdotool mousemove 10 500; sleep 1
  local clicked; clicked=$(date +%s.%N)
  [ "$x" -gt 0 ] && xdotool mousemove "$x" 12 click 1
  sleep 3
  local opened; opened=$(grep -hs '"panel.opened"' "$home"/state/Quillon/*.jsonl | grep '"todo"' | tail -1 |
    sed -n 's/.*"timestamp":"\([^"]*\)".*/\1/p')
  read -r _ _ _ rss_open <<<"$(sample "$app_pid")"
  local ms=n/a
  [ -n "$opened" ] && ms=$(awk -v a="$clicked" -v b="$(date -d "$opened" +%s.%N)" 'BEGIN{printf "%.0f", (b-a)*1000}')
  printf "%-26s rss before opening %6.1f MB  opening %s ms  rss open %6.1f MB\n" "$label" \
    "$(awk -v r="$rss" 'BEGIN{print r/1024}')" "$ms" "$(awk -v r="$rss_open" 'BEGIN{print r/1024}')"
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
}

echo "$(date -u +%FT%TZ) $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $seconds s per case"
cases=" ${QUILLON_BENCH_CASES:-idle busy-idle horizontal motto-scroll todos} "
[[ $cases == *" idle "* ]] && measure_case idle 10 1 vertical
[[ $cases == *" busy-idle "* ]] && measure_case busy-idle 10 3 vertical running
[[ $cases == *" horizontal "* ]] && measure_case horizontal 10 3 horizontal running
[[ $cases == *" motto-scroll "* ]] && measure_case motto-scroll 10 3 horizontal
if [[ $cases == *" todos "* ]]; then
  panel_case 10
  panel_case 500
fi
