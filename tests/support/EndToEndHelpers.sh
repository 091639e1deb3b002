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

fail() { echo "FAIL: $*" >&2; exit 1; }

# Points every XDG folder at a fresh folder under $1, the runtime folder private as a
# session's is, so a run never touches the user's own files.
use_private_xdg_folders() {
  export XDG_DATA_HOME=$1/data XDG_STATE_HOME=$1/state XDG_CACHE_HOME=$1/cache XDG_CONFIG_HOME=$1/config
  export XDG_RUNTIME_DIR=$1/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
