#!/usr/bin/env bash
# The installed app as a guest on a real desktop (run inside xvfb-run by ctest): the
# Xfce window manager and a top panel of the desktop (xfwm4, xfce4-panel on a private
# session bus). The strip must sit right below the desktop's panel, right-aligned and
# only as wide as its items, reserve only its own span, leave the panel's windows
# visible, and open a module panel right under its item; when the desktop's panel
# goes away it moves up to the top edge, and when it comes back it moves below it.
# After the first run the app's Desktop Entry is installed and valid.
#   DesktopPanelEndToEnd.sh <bundle bin/quillon-todo> <strip_probe> [screenshot folder]
set -euo pipefail
app=$1
probe=$2
shots=${3:-${QUILLON_E2E_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
for tool in xfwm4 xfce4-panel xfconf-query dbus-run-session xdotool xprop xwininfo desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

# The desktop's programs read their settings through a session bus of their own; it
# starts with this environment, so the folders are set before it.
if [ -z "${QUILLON_E2E_ROOT:-}" ]; then
  QUILLON_E2E_ROOT=$(mktemp -d)
  export QUILLON_E2E_ROOT
  use_private_xdg_folders "$QUILLON_E2E_ROOT"
  mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  cp "$here/xfce/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
  rerun_in_session_bus "$0" "$@"
fi

root=$QUILLON_E2E_ROOT
pids=()
app_pid=""
panel_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  end_processes "${pids[@]}" $panel_pid
}
on_exit cleanup
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER
# The desktop's programs would start an accessibility bus first, slow on a loaded machine.
export NO_AT_BRIDGE=1

cardinals() { # a window's CARDINAL list property as "a,b,c"; empty when it is not set
  local out
  out=$(xprop "$@" 2>/dev/null) || return 1
  sed -n 's/.*= //p' <<<"$out" | tr -d ' '
}
work_top() { # the top of the window manager's work area; status 1 while it is unknown
  local area
  area=$(cardinals -root _NET_WORKAREA) || return 1
  area=$(cut -d, -f2 <<<"$area")
  [[ $area =~ ^[0-9]+$ ]] && echo "$area"
}
work_top_at_least() { local top; top=$(work_top) && [ "$top" -ge "$1" ]; }
strut_bottom_is() { # window $1 reserves the top band down to $2
  local strut
  strut=$(cardinals -id "$1" _NET_WM_STRUT_PARTIAL) && [ "$(cut -d, -f3 <<<"$strut")" = "$2" ]
}

# The desktop's settings daemon (the session bus starts nothing by itself), the window
# manager, then the panel (it waits for one).
xfconfd_pid=""
start_xfconfd "$root"
pids+=("$xfconfd_pid")
xfwm4 --compositor=off >"$root/xfwm4.log" 2>&1 &
pids+=($!)
wm_running() { local check; check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $check == *"window id"* ]]; }
wait_for 120 wm_running || fail "xfwm4 did not start: $(cat "$root/xfwm4.log")"

panel_window=""
find_panel() { # the desktop's top panel: a mapped xfce4-panel window at y = 0 that reserves a band
  local w strut
  for w in $(shown_windows --class xfce4-panel); do
    window_geometry "$w" || continue
    strut=$(cardinals -id "$w" _NET_WM_STRUT_PARTIAL) || continue
    if [ "$win_y" -eq 0 ] && [ "$win_width" -gt 600 ] && [[ $(cut -d, -f3 <<<"$strut") =~ ^[1-9][0-9]*$ ]]; then
      panel_window=$w
      panel_bottom=$(( win_y + win_height ))
      return 0
    fi
  done
  return 1
}
start_panel() {
  xfce4-panel --disable-wm-check >>"$root/panel.log" 2>&1 &
  panel_pid=$!
  wait_for 60 find_panel || fail "the desktop's top panel did not show: $(tail -5 "$root/panel.log")"
  wait_for 30 work_top_at_least "$panel_bottom" \
    || fail "the window manager's work area does not leave out the panel"
}
start_panel
echo "desktop panel: window $panel_window, y 0..$panel_bottom, work area top $(work_top)"

strip=""
find_strip() {
  local ids
  ids=$(shown_windows --name "QuillonTodo menu bar") || return 1
  strip=${ids%%$'\n'*}
  [ -n "$strip" ]
}
strip_at() { # the strip is shown with its top edge at $1; sets sx sy sw sh to its place
  find_strip && window_geometry "$strip" || return 1
  sx=$win_x sy=$win_y sw=$win_width sh=$win_height
  [ "$sy" -eq "$1" ]
}
sx="" sy="" sw="" sh=""
items_drawn() {
  mapfile -t runs < <("$probe" --band 24 --gap 6 --top "$sy" --left "$sx" --width "$sw")
  [ "${#runs[@]}" -ge 7 ]
}
check_strut() { # the strip reserves down to its bottom edge over its own span only
  local strut
  strut=$(cardinals -id "$strip" _NET_WM_STRUT_PARTIAL) || fail "the strip's window is gone"
  [ "$strut" = "0,0,$(( sy + sh )),0,0,0,0,0,$sx,$(( sx + sw - 1 )),0,0" ] || fail "strut $strut for the strip at $sx,$sy ${sw}x$sh"
}

"$app" 2>"$root/app.err" &
app_pid=$!
wait_for 60 strip_at "$panel_bottom" || fail "the strip is not right below the desktop's panel (at: $sx,$sy)"
wait_for 30 items_drawn || fail "the strip never showed every item: $(printf '%s; ' "${runs[@]}")"
wait_for 30 strip_at "$panel_bottom" || fail "the strip left its place below the desktop's panel (at: $sx,$sy)"
echo "strip at x=$sx y=$sy ${sw}x$sh; items: $(printf '%s; ' "${runs[@]}")"
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
[ $(( sx + sw )) -eq "$screen_width" ] || fail "the strip is not right-aligned ($sx + $sw != $screen_width)"
[ "$sw" -lt $(( screen_width / 2 )) ] || fail "the strip is $sw px wide: wider than its items"
[ "$sy" -ge "$panel_bottom" ] || fail "the strip overlaps the desktop's panel"
check_strut
panel_viewable() { local info; info=$(xwininfo -id "$panel_window" 2>/dev/null) && [[ $info == *"Map State: IsViewable"* ]]; }
panel_viewable || fail "the desktop's panel is no longer visible"
work_top_at_least $(( sy + sh )) || fail "the work area does not leave out the strip"
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  "$probe" --band 1 --save "$shots/strip-beside-xfce-panel.png" >/dev/null
fi

# A panel of ours opens right under its item (the to-do item is the left-most).
read -r todo_left todo_right <<<"${runs[0]}"
click_todo() { xdotool mousemove $(( (todo_left + todo_right) / 2 )) $(( sy + 12 )) click 1 || fail "xdotool could not click"; }
click_todo
wait_for 30 has_records panel.opened '"reason":"click"' 1 || fail "a click did not open the to-do panel"
wait_for 30 find_window_of "$app_pid" 404 || fail "no 404 px wide panel window is shown"
read -r _ panel_x panel_y _ _ <<<"$found_window"
echo "to-do panel at x=$panel_x y=$panel_y under the item at x=$todo_left..$todo_right"
[ "$panel_y" -ge $(( sy + sh )) ] && [ "$panel_y" -le $(( sy + sh + 6 )) ] || fail "the panel is not right under the strip (y=$panel_y)"
[ "$panel_x" -le "$todo_right" ] && [ $(( panel_x + 404 )) -ge "$todo_left" ] || fail "the panel is not under its item"
[ -n "$shots" ] && "$probe" --band 1 --save "$shots/todo-panel-under-its-item.png" >/dev/null
click_todo
wait_for 30 has_records panel.closed '"reason":"toggle"' 1 || fail "a second click did not close the panel"

# Without the desktop's panel the strip goes up to the top edge.
kill "$panel_pid" 2>/dev/null || fail "the desktop's panel ended before it was stopped: $(tail -5 "$root/panel.log")"
wait_ended "$panel_pid" 30 "the desktop's panel after SIGTERM"
panel_pid=""
wait_for 30 strip_at 0 || fail "the strip did not move to the top edge once the panel was gone (y=$sy)"
wait_for 30 strut_bottom_is "$strip" 24 \
  || fail "the strip does not reserve just its own band at the top edge"
check_strut
echo "no desktop panel: strip at x=$sx y=$sy ${sw}x$sh"
[ -n "$shots" ] && "$probe" --band 1 --save "$shots/strip-without-desktop-panel.png" >/dev/null

# The desktop's panel comes back: the strip moves below it again.
start_panel
wait_for 30 strip_at "$panel_bottom" || fail "the strip did not move below the panel that came back (y=$sy)"
wait_for 30 strut_bottom_is "$strip" $(( sy + sh )) \
  || fail "the strip's strut did not follow it"
echo "panel back: strip at x=$sx y=$sy"

# The panel grows, but not past the strip's own band: xfwm4 writes the work area only when
# it changes, so nothing on the root window tells; the strip must still move below it.
xfconf-query -c xfce4-panel -p /panels/panel-1/size -s 40 || fail "xfconf-query could not set the panel's size"
small_bottom=$panel_bottom
panel_grown() { find_panel && [ "$panel_bottom" -gt "$small_bottom" ]; }
wait_for 30 panel_grown || fail "the desktop's panel did not grow (bottom $panel_bottom)"
[ "$panel_bottom" -lt $(( sy + sh )) ] || fail "the panel grew past the strip's band ($panel_bottom): nothing to test"
wait_for 30 strip_at "$panel_bottom" || fail "the strip stayed under the grown panel (y=$sy, panel bottom $panel_bottom)"
echo "panel grown: strip at y=$sy below the panel's $panel_bottom px"

# The first run installed the app's Desktop Entry for the bundle.
identifier=$(sed -n 's/.*"CFBundleIdentifier": *"\([^"]*\)".*/\1/p' "$(dirname "$(dirname "$app")")/Info.json")
[ -n "$identifier" ] || fail "no bundle identifier in the bundle's Info.json"
entry=$XDG_DATA_HOME/applications/$identifier.desktop
[ -f "$entry" ] || fail "no Desktop Entry at $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qxF "Exec=$(readlink -f "$app")" "$entry" || grep -qxF "Exec=$app" "$entry" || fail "the entry does not start $app: $(grep ^Exec= "$entry")"
echo "desktop entry: $entry"

stop_app
echo "1 passed, 0 failed"
