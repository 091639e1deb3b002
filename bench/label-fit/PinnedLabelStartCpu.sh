#!/usr/bin/env bash
# Run by hand, never by ctest: the CPU time the installed app spends in its first
# seconds with one pinned web shortcut whose name is a long address, next to the
# same start without it. Each start gets fresh private XDG folders; runs under
# xvfb-run when there is no display.
#   PinnedLabelStartCpu.sh <bundle bin/quillon-todo> [label length, 8000] [seconds, 10] [starts, 3]
set -euo pipefail
app=$1
length=${2:-8000}
seconds=${3:-10}
starts=${4:-3}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
. "$(dirname "$0")/../../tests/support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST

address="https://example.com/search?q="
while [ "${#address}" -lt "$length" ]; do address+="abcdefghij0123456789"; done
address=${address:0:$length}
ticks_per_second=$(getconf CLK_TCK)

# CPU seconds of one start, with the pinned shortcut when $1 is "pinned".
one_start() {
  local root app_pid ticks
  root=$(mktemp -d)
  use_private_xdg_folders "$root"
  for folder in QuillonTodo QuillonTodo-Development; do
    mkdir -p "$XDG_DATA_HOME/$folder"
    printf '{"version":1,"completed":true,"menuBarHintSeen":true}' >"$XDG_DATA_HOME/$folder/welcome.json"
    if [ "$1" = pinned ]; then
      printf '{"version":1,"hasPinnedOnce":true,"upper":[{"id":"%s","name":"%s","kind":0,"url":"%s"}],"lower":[]}' \
        "$(cat /proc/sys/kernel/random/uuid | tr a-f A-F)" "$address" "$address" \
        >"$XDG_DATA_HOME/$folder/shortcuts.json"
    fi
  done
  "$app" >"$root/out" 2>&1 &
  app_pid=$!
  sleep "$seconds"
  ticks=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
  kill "$app_pid"
  # A start that does not end within 5 s of SIGTERM is stopped hard.
  ended() { [ "$(awk '{print $3}' "/proc/$app_pid/stat" 2>/dev/null || echo Z)" = Z ]; }
  wait_for 5 ended || { echo "no exit 5 s after SIGTERM" >&2; kill -9 "$app_pid"; }
  wait "$app_pid" 2>/dev/null || true
  # The pinned start must have read the shortcut, or the comparison means nothing.
  if [ "$1" = pinned ] && ! grep -qF "$address" "$XDG_DATA_HOME"/QuillonTodo*/shortcuts.json; then
    fail "the shortcuts file was rewritten without the shortcut"
  fi
  rm -rf "$root"
  awk -v t="$ticks" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }'
}

for kind in plain pinned; do
  results=()
  for _ in $(seq "$starts"); do results+=("$(one_start "$kind")"); done
  echo "$kind start ($length-character label when pinned), CPU seconds in the first ${seconds} s: ${results[*]}"
done
