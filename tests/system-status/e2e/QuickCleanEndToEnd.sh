#!/usr/bin/env bash
# Quick Clean clicked in the installed app on a real X server (run inside xvfb-run by
# ctest), on a private home folder with 40-day-old files, once for each of the cache,
# state and temporary folders set to ~/.config (where the cache rules' folder names are
# the browsers' profiles), ~/.config/, ~/.var/app, ~/.ssh or a relative folder, and to
# folders of the user's that nothing marks as what the variable names (~/src, ~/.cargo,
# ~/tmp, a data disk): the clean removes none of the user's files and the event log says
# which variable it left alone. By default, and with a cache folder of its own named so
# (~/.mycache, a cache folder on tmpfs), the caches are still cleaned. An old npm cache
# file, cleaned in every case, tells that the clean has run.
#   QuickCleanEndToEnd.sh <bundle bin/quillon-todo> <strip_probe>
set -euo pipefail
app=$(realpath "$1")
probe=$(realpath "$2")

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"

root=$(mktemp -d)
app_pid=""
shm=""
cleanup() {
  end_app
  rm -rf "$root" ${shm:+"$shm"}
}
on_exit cleanup
use_private_session_bus "$root"
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST
export XDG_RUNTIME_DIR=$root/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

old() { # <file>...: made 40 days old, read and written
  local file
  for file in "$@"; do
    mkdir -p "$(dirname "$file")"
    printf 'x' >"$file"
    touch -d '40 days ago' "$file"
  done
}

items_drawn() { mapfile -t runs < <("$probe" --band 24 --gap 6); [ "${#runs[@]}" -ge 7 ]; }
npm_cleaned() { [ ! -e "$HOME/.npm/_cacache/content-v2/sha512/old" ]; }
# Clicks Quick Clean in the open panel (the header's button left of the settings icon)
# and tells whether the clean has run; a click while the first scan runs may do nothing.
clean_clicked() {
  xdotool mousemove "$clean_x" "$clean_y" click 1 || fail "xdotool could not click Quick Clean"
  wait_for 5 npm_cleaned
}

# run_case <name> <must stay: files> -- <must go: files>; the environment is set by the caller.
run_case() {
  local name=$1 file; shift
  local -a stay=() go=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do stay+=("$1"); shift; done
  [ "$#" -gt 0 ] && shift
  go=("$@")
  old "${stay[@]}" ${go[@]+"${go[@]}"} "$HOME/.npm/_cacache/content-v2/sha512/old"
  "$app" &
  app_pid=$!
  wait_for 60 items_drawn || fail "$name: the strip never showed every item"
  # The system-status item's glyph is the fifth run (to-do, Pomodoro, mottos, quick launch).
  read -r left right <<<"${runs[4]}"
  xdotool mousemove $(( (left + right) / 2 )) 12 click 1 || fail "xdotool could not click the system-status item"
  wait_for 30 find_window_of "$app_pid" 404 || fail "$name: no system-status panel opened"
  read -r _ panel_x panel_y _ _ <<<"$found_window"
  clean_x=$(( panel_x + 292 )) clean_y=$(( panel_y + 31 ))
  wait_for 60 clean_clicked || fail "$name: Quick Clean never ran (the old npm cache file is still there)"
  for file in "${stay[@]}"; do [ -e "$file" ] || fail "$name: Quick Clean removed ${file#"$HOME"/}"; done
  for file in ${go[@]+"${go[@]}"}; do [ ! -e "$file" ] || fail "$name: Quick Clean left ${file#"$HOME"/}"; done
  echo "$name: kept ${#stay[@]} files of the user's, removed ${#go[@]} cache files"
  end_app
}

# skipped_says <variable>: the event log has said why the variable's folder was left alone.
skipped_says() {
  has_records cleanup.base_skipped "\"variable\":\"$1\"" 1 ||
    fail "the event log does not say why $1 was left alone: $(log_lines | grep -F cleanup || true)"
  echo "  logged: $(last_record cleanup.base_skipped "\"variable\":\"$1\"" | grep -o '"fields":{[^}]*}' || true)"
}

fresh_home() {
  rm -rf "$root/home"
  export HOME=$root/home
  unset XDG_CACHE_HOME XDG_STATE_HOME XDG_CONFIG_HOME TMPDIR
  export XDG_DATA_HOME=$HOME/.local/share
  mkdir -p "$HOME"
  skip_welcome
  cd "$HOME"
}

# The user's own old files, named as the rules' folders and files are: the browsers'
# profiles and settings, an editor's logs and temporary files.
bait=("google-chrome/Default/Bookmarks" "google-chrome/Default/Preferences" "google-chrome/Default/Web Data"
      "google-chrome/Local State" "chromium/Default/Preferences" "chromium/Default/Current Session"
      "BraveSoftware/Brave-Browser/Default/Bookmarks" "BraveSoftware/Brave-Browser/Default/Sessions/Session_1"
      "pip/pip.conf" "yarn/global/package.json" "org.example.Editor/data/editor.log" "build.tmp" "session.temp")
# The places a misset variable may name: the settings folder, the sandboxed apps'
# folder, the keys' folder, and a folder of the user's ("projects", relative to the
# working folder, which is the home folder).
places=(.config .var/app .ssh projects)
users_files() {
  local place file
  for place in "${places[@]}"; do
    for file in "${bait[@]}"; do echo "$HOME/$place/$file"; done
  done
}

for variable in XDG_CACHE_HOME XDG_STATE_HOME TMPDIR; do
  for value in '~/.config' '~/.config/' '~/.var/app' '~/.ssh' 'projects'; do
    fresh_home
    export "$variable=${value/\~/$HOME}"
    mapfile -t files < <(users_files)
    run_case "$variable=$value" "${files[@]}"
    # A relative state folder is ignored: the app's own log is in the default one.
    state=${XDG_STATE_HOME:-$HOME/.local/state}
    [[ $state == /* ]] || state=$HOME/.local/state
    XDG_STATE_HOME=$state skipped_says "$variable"
  done
done

fresh_home
mapfile -t files < <(users_files)
run_case 'the default cache folder' "${files[@]}" -- \
  "$HOME/.cache/google-chrome/Default/Cache/Cache_Data/f_000001" "$HOME/.cache/pip/http/a/b/old" \
  "$HOME/.local/state/org.example.Editor/editor.log"

fresh_home
export XDG_CACHE_HOME=$HOME/.mycache
mapfile -t files < <(users_files)
run_case 'a cache folder of its own' "${files[@]}" -- "$HOME/.mycache/chromium/Default/Cache/Cache_Data/f_000002"

# Folders of the user's named for nothing: checkouts named like the cache rules' folders,
# logs, temporary-looking files. A data disk stands beside the home folder.
bait+=("pip/src/pip/__init__.py" "chromium/src/base/logging.cc" "yarn/package.json" "mozilla/firefox/notes.txt"
       "notes.log" "old.cache")
places=(src .cargo tmp ../data)
for setting in 'XDG_CACHE_HOME=~/src' 'XDG_CACHE_HOME=~/../data' 'XDG_STATE_HOME=~/src' 'XDG_STATE_HOME=~/.cargo' \
               'TMPDIR=~/tmp' 'TMPDIR=~/../data'; do
  fresh_home
  variable=${setting%%=*} value=${setting#*=}
  export "$variable=${value/\~/$HOME}"
  mapfile -t files < <(users_files)
  run_case "$setting" "${files[@]}"
  XDG_STATE_HOME=${XDG_STATE_HOME:-$HOME/.local/state} skipped_says "$variable"
done

if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  fresh_home
  shm=$(mktemp -d /dev/shm/quillon-clean-XXXXXX)
  export XDG_CACHE_HOME=$shm/cache
  mapfile -t files < <(users_files)
  run_case 'a cache folder on tmpfs' "${files[@]}" -- "$shm/cache/chromium/Default/Cache/Cache_Data/f_000003"
fi
