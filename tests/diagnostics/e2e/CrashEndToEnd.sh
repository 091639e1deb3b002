#!/usr/bin/env bash
# The installed app killed with SIGSEGV on a real X server (run inside xvfb-run
# by ctest): with temporary XDG folders and a secret in its environment, it must
# leave exactly one private crash report whose first line is the JSON header,
# with neither the secret, the home folder nor the temporary root in it, and
# still die of the signal.
#   CrashEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"

end_started_on_exit
make_run_folder root
use_private_session_bus "$root"
use_private_xdg_folders "$root"
export QT_QPA_PLATFORM=xcb
export QUILLON_E2E_SECRET="QSECRET-$RANDOM-$RANDOM"
unset QUILLON_TEST

# The run has begun once the log's "started" record is on disk.
"$app" --crash-test-argument 2>"$root/app.err" &
app_pid=$!
started() {
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended before it started: $(cat "$root/app.err")"
  has_records started "" 1
}
wait_for 60 started || fail "the app never started its log: $(cat "$root/app.err")"

kill -SEGV "$app_pid" 2>/dev/null || fail "the app ended before SIGSEGV: $(cat "$root/app.err")"
wait_ended "$app_pid" 60 "the app after SIGSEGV"
status=$ended_status
app_pid=""
[ "$status" -eq $((128 + 11)) ] || fail "the app did not die of SIGSEGV (status $status): $(cat "$root/app.err")"

mapfile -t reports < <(find "$XDG_STATE_HOME" -name '*.ips' -type f)
[ "${#reports[@]}" -eq 1 ] || fail "expected one crash report, found ${#reports[@]}: ${reports[*]:-}"
report=${reports[0]}
echo "report: ${report#$root/}"
case "$(basename "$report")" in
  QuillonTodo-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].ips) ;;
  *) fail "unexpected report name $(basename "$report")" ;;
esac
[ "$(stat -c %a "$report")" = 600 ] || fail "the report's mode is $(stat -c %a "$report")"
[ "$(stat -c %a "$(dirname "$report")")" = 700 ] || fail "the report folder is not private"
head -1 "$report" | python3 -c '
import json, sys
header = json.loads(sys.stdin.readline())
assert header["app_name"] == "QuillonTodo", header
assert header["bundleID"], header
print("header:", json.dumps(header, ensure_ascii=False))
' || fail "the first line is not the JSON header"
! grep -qF "$QUILLON_E2E_SECRET" "$report" || fail "an environment value is in the report"
! grep -qF "$HOME" "$report" || fail "the home folder is in the report"
! grep -qF "$root" "$report" || fail "a path of the app's folders is in the report"
! grep -qF -- "--crash-test-argument" "$report" || fail "an argument is in the report"
grep -q '^#00 ' "$report" || fail "no backtrace in the report"
echo "one private report of $(wc -c <"$report") bytes"
