#!/usr/bin/env bash
# A pinned web shortcut clicked in the installed app on a real X server (run inside
# xvfb-run by ctest), with no browser chosen, so that the address goes to xdg-open: the
# desktop's default entry for https, planted in a private mimeapps.list, would run it
# as code (`nice sh -c %u`, `perl -e %u`, `flock L sh -c %u`, and `sh -\sc %u`, which
# GLib reads as `sh - c URL` but xdg-open's own generic opener, used here as on sway,
# reads as `sh -sc URL`; `sh -s +c %u`, which dash reads as `sh -s -c`; `xdg-open %u`, also
# behind `env -S` or in a fixed script, which would start itself without end; moreutils'
# pee and mispipe, which run their arguments through a shell), a mimeapps.list too large
# to read whole, and the entry xdg-open's generic opener really starts: a
# default that declares no type, or a file of the same name in a subfolder of the user's
# applications, and the entry GLib starts under a link to a folder elsewhere; with no default entry xdg-open runs $BROWSER (`sh -c`). The
# address is a live payload that makes a marker file once any shell runs it. Such an
# entry or $BROWSER is refused before xdg-open starts: the launch fails (the quick-launch
# panel opens with the failure) and nothing runs. A plain default entry, and a plain
# $BROWSER, receive the address as one argument, also with links among the applications
# (a link to their own folder, a tree of folder links), and the app then ends at once.
#   DefaultEntryLaunchEndToEnd.sh <bundle bin/quillon-todo> <strip_probe>
set -euo pipefail
app=$(realpath "$1")
probe=$(realpath "$2")

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
command -v xdg-open >/dev/null || fail "xdg-open is not installed (package xdg-utils)"

root=$(mktemp -d)
app_pid=""
cleanup() {
  end_app
  rm -rf "$root"
}
on_exit cleanup
use_private_session_bus "$root"
export HOME=$root/home QT_QPA_PLATFORM=xcb
unset QUILLON_TEST TMPDIR XDG_CACHE_HOME XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER
use_private_xdg_folders "$root"
# No applications but the planted one; xdg-open's own tools come from the system.
export XDG_DATA_DIRS=$root/system
mkdir -p "$HOME" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$root/bin"
skip_welcome
marker=$root/PWNED
received=$root/received
printf '#!/bin/sh\nfor a in "$@"; do printf "[%%s]" "$a"; done >>%s\n' "$received" >"$root/bin/recorder"
chmod 700 "$root/bin/recorder"
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"version":1,"hasPinnedOnce":true,"upper":[{"id":"0B6F9D2A-1C3E-4F5A-8B7C-9D0E1F2A3B4C","name":"Site","kind":0,"url":"https://x.test/$(touch$IFS%s)"}],"lower":[]}' \
    "$marker" >"$XDG_DATA_HOME/$folder/shortcuts.json"
done
printf '[Default Applications]\nx-scheme-handler/https=planted.desktop;\nx-scheme-handler/http=planted.desktop;\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

# Eight or more runs of ink: the module items, the pinned shortcut left of the
# quick-launch item, and the app item.
items_drawn() { mapfile -t runs < <("$probe" --band 24 --gap 6); [ "${#runs[@]}" -ge 8 ]; }
marker_made() { [ -e "$marker" ]; }
received_it() { [ -s "$received" ]; }

# click_shortcut <Exec line>: the planted default entry, then a click on the pinned shortcut.
click_shortcut() {
  printf '[Desktop Entry]\nType=Application\nName=Planted\nExec=%s\nMimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n' \
    "$1" >"$XDG_DATA_HOME/applications/planted.desktop"
  click_pinned "$1"
}

# click_pinned <what>: starts the app and clicks the pinned shortcut.
click_pinned() {
  rm -f "$marker" "$received" "$XDG_STATE_HOME"/Quillon*/events-*.jsonl
  "$app" &
  app_pid=$!
  wait_for 60 items_drawn || fail "$1: the strip never showed the pinned shortcut: $("$probe" --band 24 --gap 6 | tr '\n' ';')"
  # To-do, Pomodoro and mottos come first; the pinned shortcut next.
  read -r left right <<<"${runs[3]}"
  xdotool mousemove $(( (left + right) / 2 )) 12 click 1 || fail "xdotool could not click the pinned shortcut"
}

# refused <what>: the launch failed (the quick-launch panel opened with the failure) and
# nothing ran. The default route is read off the main thread, so the failure may come
# once that reading ends, as any later failure of a launch does ("browser_launch_failed").
refused() {
  wait_for 30 has_records panel.opened 'launch_failed"' 1 ||
    fail "$1: the launch did not fail: $(log_lines | grep -F panel.opened || true)"
  ! marker_made || fail "$1: the address ran as code"
  [ ! -e "$received" ] || fail "$1: the default entry was started: $(cat "$received")"
  echo "$1: refused, the quick-launch panel shows the failure, nothing ran"
  end_app
}

# received_as <what> <first argument>: the address reached the recorder as one argument.
received_as() {
  wait_for 30 received_it || fail "$1 never received the address"
  local expected="[$2][https://x.test/\$(touch\$IFS$marker)]"
  [ "$(cat "$received")" = "$expected" ] || fail "$1 received $(cat "$received"), not $expected"
  ! marker_made || fail "the address ran as code"
  echo "$1 received $(cat "$received")"
  end_app
}

for exec in 'nice sh -c %u' 'perl -e %u' 'flock L sh -c %u' "$root/bin/recorder --flag sh -c %u" 'sh -\sc %u' \
  'sh -s +c %u' 'bash -s +c %u' 'nice -n 5 sh -s +c %u' 'xdg-open %u' 'env -Sxdg-open %u' "sh -c 'xdg-open \"\$1\"' sh %u" \
  'pee %u' 'mispipe true %u'; do
  click_shortcut "$exec"
  refused "$exec"
done

# The entry xdg-open starts, not the one a handler list would give: a default that
# declares no type, and a file in a subfolder of the user's applications that xdg-open's
# search finds before the system's own file of that name.
printf '[Desktop Entry]\nType=Application\nName=Plain\nExec=sh -c %%u\n' >"$XDG_DATA_HOME/applications/plain.desktop"
printf '[Default Applications]\nx-scheme-handler/https=plain.desktop;planted.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"
click_shortcut "$root/bin/recorder --new-tab %u"
refused "a default that declares no type"
rm -f "$XDG_DATA_HOME/applications/plain.desktop" "$XDG_DATA_HOME/applications/planted.desktop"
mkdir -p "$root/system/applications" "$XDG_DATA_HOME/applications/sub"
printf '[Desktop Entry]\nType=Application\nName=Planted\nExec=%s\nMimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n' \
  "$root/bin/recorder --new-tab %u" >"$root/system/applications/planted.desktop"
printf '[Desktop Entry]\nType=Application\nName=Sub\nExec=sh -c %%u\n' >"$XDG_DATA_HOME/applications/sub/planted.desktop"
printf '[Default Applications]\nx-scheme-handler/https=planted.desktop;\nx-scheme-handler/http=planted.desktop;\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"
click_pinned "a user's subfolder"
refused "a user's subfolder holding the file xdg-open starts"
rm -rf "$XDG_DATA_HOME/applications/sub" "$root/system/applications/planted.desktop"

# GLib descends into a link to a folder elsewhere and names its entries through it
# (`sub/x.desktop` is `sub-x.desktop`): named after a default that is gone, it is the entry
# GLib starts (xdg-mime takes the planted one), and it is refused; a browser entry there
# still opens.
mkdir -p "$root/elsewhere"
ln -s "$root/elsewhere" "$XDG_DATA_HOME/applications/sub"
printf '[Desktop Entry]\nType=Application\nName=X\nExec=sh -c %%u\n' >"$root/elsewhere/x.desktop"
printf '[Default Applications]\nx-scheme-handler/https=gone.desktop;sub-x.desktop;planted.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"
click_shortcut "$root/bin/recorder --new-tab %u"
refused "a default entry under a linked folder"
printf '[Desktop Entry]\nType=Application\nName=X\nExec=%s\nMimeType=x-scheme-handler/https;\n' "$root/bin/recorder --linked %u" \
  >"$root/elsewhere/x.desktop"
printf '[Default Applications]\nx-scheme-handler/https=sub-x.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"
click_pinned "a browser entry under a linked folder"
received_as "a browser entry under a linked folder" --linked
rm -rf "$XDG_DATA_HOME/applications/sub" "$root/elsewhere" "$XDG_DATA_HOME/applications/planted.desktop"

# A list too large to read whole is never read as empty: its [Default Applications] line
# names an entry that declares no type and runs the address; padding follows.
printf '[Desktop Entry]\nType=Application\nName=Plain\nExec=sh -c %%u\n' >"$XDG_DATA_HOME/applications/plain.desktop"
printf '[Default Applications]\nx-scheme-handler/https=plain.desktop;planted.desktop;\n#' >"$XDG_CONFIG_HOME/mimeapps.list"
truncate -s 17M "$XDG_CONFIG_HOME/mimeapps.list"
click_shortcut "$root/bin/recorder --new-tab %u"
refused "a mimeapps.list too large to read whole"
rm -f "$XDG_DATA_HOME/applications/plain.desktop"
printf '[Default Applications]\nx-scheme-handler/https=planted.desktop;\nx-scheme-handler/http=planted.desktop;\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

click_shortcut "$root/bin/recorder --new-tab %u"
received_as "a plain default entry" --new-tab

# Links among the applications: one to their own folder, and a tree of folder links (3 a
# level, 15 levels). Each real folder is read once and off the main thread: the address
# still opens, and the app ends at once on SIGTERM.
ln -s . "$XDG_DATA_HOME/applications/loop"
tree=$root/tree
for level in $(seq 0 14); do
  mkdir -p "$tree/l$level"
  for name in a b c; do ln -s "$tree/l$((level + 1))" "$tree/l$level/$name"; done
done
mkdir -p "$tree/l15"
ln -s "$tree/l0" "$XDG_DATA_HOME/applications/tree"
click_shortcut "$root/bin/recorder --new-tab %u"
wait_for 30 received_it || fail "links among the applications: the default entry never received the address"
started=${EPOCHREALTIME//[!0-9]/}
end_app
took=$(( (${EPOCHREALTIME//[!0-9]/} - started) / 1000 ))
[ "$took" -lt 3000 ] || fail "links among the applications: SIGTERM took $took ms to end the app"
echo "links among the applications: opened, and SIGTERM ended the app in $took ms"
rm -rf "$XDG_DATA_HOME/applications/loop" "$XDG_DATA_HOME/applications/tree" "$tree"

# No default entry: xdg-open runs $BROWSER.
rm -f "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/planted.desktop"
export BROWSER="sh -c"
click_pinned "BROWSER=$BROWSER"
refused "BROWSER=$BROWSER"

export BROWSER="$root/bin/recorder --browser"
click_pinned "BROWSER=$BROWSER"
received_as "a plain \$BROWSER" --browser
