# Shell helpers shared by the end-to-end scripts that drive the installed app.
# Sourced, never run: `. "<path>/tests/support/EndToEndHelpers.sh"`.

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Waits until "$@" succeeds, up to $1 seconds (polling every 50 ms).
wait_for() {
  local deadline=$(( $(now_ms) + $1 * 1000 )); shift
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Every record of the app's event log so far.
log_lines() { cat "$XDG_STATE_HOME"/Quillon*/events-*.jsonl 2>/dev/null || true; }
# Counts records with the event (and, optionally, one more "key":"value" fragment).
count_records() { log_lines | grep -F "\"event\":\"$1\"" | grep -cF "${2:-\"event\"}" || true; }
# At least $3 records with the event $1 (and the fragment $2).
has_records() { [ "$(count_records "$@")" -ge "$3" ]; }
