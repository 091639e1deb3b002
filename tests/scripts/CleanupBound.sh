#!/usr/bin/env bash
# The end-to-end scripts' clean-up (end_processes, tests/support/EndToEndHelpers.sh) ends
# what a script started within its bound even when a child ignores SIGTERM, and waits for
# nothing it did not start: an inner script starts such a child and a well-behaved one,
# then exits; it must be gone, with both children, well within a minute.
#   CleanupBound.sh <source folder>
set -euo pipefail
source=$1
. "$source/tests/support/EndToEndHelpers.sh"

root=$(mktemp -d)
inner_pid=""
cleanup() {
  [ -z "$inner_pid" ] || kill -KILL "$inner_pid" 2>/dev/null || true
  for pid in $(cat "$root/children" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$root"
}
on_exit cleanup

cat >"$root/inner.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$source/tests/support/EndToEndHelpers.sh"
pids=()
stop() { end_processes "\${pids[@]}"; }
on_exit stop
bash -c 'trap "" TERM; touch "\$0"; while :; do sleep 1; done' "$root/ignoring" &
pids+=(\$!)
wait_for 30 test -e "$root/ignoring" || fail "the child that ignores SIGTERM did not start"
sleep 600 &
pids+=(\$!)
echo "\${pids[*]}" >"$root/children"
INNER
chmod +x "$root/inner.sh"

started=$(now_ms)
"$root/inner.sh" &
inner_pid=$!
wait_for 60 process_ended "$inner_pid" || fail "the clean-up of a script whose child ignores SIGTERM did not end within 60 s"
wait "$inner_pid" || fail "the inner script failed"
inner_pid=""
took=$(( $(now_ms) - started ))
for pid in $(cat "$root/children"); do
  process_ended "$pid" || fail "a child the script started outlived its clean-up (pid $pid)"
done
[ "$took" -ge 9000 ] || fail "the child that ignores SIGTERM was not given its ten seconds ($took ms)"
echo "the clean-up ended both children in $took ms"
echo "1 passed, 0 failed"
