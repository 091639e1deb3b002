#!/usr/bin/env bash
# Changes of look and language after every page of every panel was shown, in the
# installed app (run inside xvfb-run by ctest) on a real desktop (xfwm4 and a top
# xfce4-panel on a private session bus, the accessibility bus on) with a stand-in
# settings portal: a to-do is completed and the to-do panel's list, sorting and archive
# pages are shown (left on the archive), the motto panel's list and archive, the
# Pomodoro, quick-launch and system-status panels; then the desktop's own light/dark
# switch arrives from the portal while Appearance follows the system (both ways),
# Appearance is changed in the settings window, and the language is changed. After each
# the app is still up and answers, and at the end it quits cleanly on SIGTERM.
# Ends with 77 (not run) where at-spi2-core is not installed.
#   LookAndLanguageChangesEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader> <settings_portal_stand_in>
set -euo pipefail
app=$1
reader=$2
portal=$3

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -x "$portal" ] || fail "no settings portal stand-in at $portal"
[ -n "${DISPLAY:-}" ] || fail "no X display"
need_accessibility_bus "no accessibility bus to read"
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xprop xdotool sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done
# The drawn windows are read with the system's Python and Pillow.
python=/usr/bin/python3
"$python" -c 'from PIL import ImageGrab' 2>/dev/null || fail "the system's python3 with Pillow (python3-pil) is missing"

rerun_on_private_xfce_desktop "$0" "$@"

root=$QUILLON_E2E_ROOT
end_started_on_exit
# The settings portal stand-in reads its orders from fd 5: closed, it ends too.
close_portal_orders() { exec 5>&- 2>/dev/null || true; }
on_exit close_portal_orders
export QT_QPA_PLATFORM=xcb LANGUAGE=zh_CN LANG=C.UTF-8
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS LC_ALL LC_MESSAGES

start_accessibility_bus "$root"
start_xfce_desktop "$root"

# The desktop's settings portal, light to begin with; it is told what to send on a pipe.
mkfifo "$root/portal.in"
"$portal" light <"$root/portal.in" >"$root/portal.out" 2>"$root/portal.err" &
pids+=($!)
exec 5>"$root/portal.in"
portal_said() { grep -qxF -- "$1" "$root/portal.out"; }
portal_sent() { [ "$(grep -cxF -- "sent $1" "$root/portal.out")" -ge "$2" ]; }  # <scheme> <times>
wait_for 60 portal_said ready || fail "the settings portal stand-in did not start: $(cat "$root/portal.err")"

# Chinese, following the (light) desktop; two to-dos, mottos shown, hidden and archived, one web shortcut.
skip_welcome
todos='{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964A1","title":"task 1","subtasks":[],"createdAt":700000001},{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964A2","title":"task 2","subtasks":[{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964B1","title":"step","isCompleted":false}],"createdAt":700000002}'
motto() { printf '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F%s","text":"%s","region":"%s","createdAt":70000000%s%s}' "$@"; }
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"language":"chinese","appearance":"system","panelTheme":"simple","panelTrigger":"click","showAppIcon":true,"keepInDock":false,"moduleOrder":["todo","pomodoro","motto","quickLaunch","systemStatus"],"hiddenModules":[],"showTodoTime":true,"subtaskExpansion":"current","completionDisplay":"next","todoMinutes":25,"focusMinutes":15,"restMinutes":5,"notifyPomodoro":true,"playPomodoroSound":false,"music":"bell"}' \
    >"$XDG_DATA_HOME/$folder/preferences.json"
  printf '{"version":1,"state":{"items":[%s,%s,%s],"mode":"vertical","interval":15}}' \
    "$(motto 1 "Stay curious" displayed 1 "")" "$(motto 2 "Less is more" hidden 2 "")" \
    "$(motto 3 "Done and kept" hidden 3 ',"archivedAt":700000100')" >"$XDG_DATA_HOME/$folder/mottos.json"
  printf '{"version":1,"hasPinnedOnce":true,"upper":[],"lower":[{"id":"0B6F9D2A-1C3E-4F5A-8B7C-9D0E1F2A3B41","name":"a.example","kind":0,"url":"https://a.example/"}]}' \
    >"$XDG_DATA_HOME/$folder/shortcuts.json"
  sqlite3 "$XDG_DATA_HOME/$folder/tasks.sqlite" \
    "CREATE TABLE app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL);
     INSERT INTO app_state VALUES(1, 1, CAST('{\"active\":[$todos],\"archived\":[]}' AS BLOB));" ||
    fail "sqlite3 could not write the to-dos"
done

"$app" 2>"$root/app.err" &
app_pid=$!

app_windows() { { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true; } | wc -l; }
more_app_windows_than() { [ "$(app_windows)" -gt "$1" ]; }
# The app is still running (a crash ends it) and its strip still answers a reader.
ended_or_meets() { process_ended "$app_pid" || meets "$1"; }
still_up() { # <what just happened> <the app item's name>
  wait_for 60 ended_or_meets "$2" || true
  ! process_ended "$app_pid" || fail "the app ended after $1: $(tail -c 1500 "$root/app.err")"
  meets "$2" || fail "after $1 the app's strip no longer answers: $(tail -c 600 "$root/app.err")"
  echo "the app lives through $1"
}
# The first name the reader meets that holds $1: a strip item whose name carries its state.
item_named() { names_met | grep -m1 -F -- "$1"; }
# The name is read again for each try: an item's name may change between reading and pressing.
press_item_once() { local name; name=$(item_named "$1") && reader_do act "$name" Press; }
press_item() { # <part of the item's name>
  wait_for 30 press_item_once "$1" ||
    fail "no strip item named with \"$1\" could be pressed: $reader_said; met: $(names_met | tr '\n' ';')"
}
wait_for 120 meets "皮瑞菜单 设置" || fail "the strip's app item never showed: $(tail -c 600 "$root/app.err")"

# The to-do panel: a to-do is completed, then the sorting page, then the archive, where it is left.
press_item "待办"
wait_for 30 meets "完成task 1" || fail "the to-do panel did not open: $(names_met | tr '\n' ';')"
reader_do act "完成task 1" Press || fail "task 1 cannot be completed: $reader_said"
completed() { ! meets "完成task 1"; }
wait_for 30 completed || fail "task 1 was not completed: $(names_met | tr '\n' ';')"
reader_do act "排序" Press || fail "the sorting page cannot be opened: $reader_said"
wait_for 30 meets "完成排序" || fail "the sorting page did not open: $(names_met | tr '\n' ';')"
reader_do act "完成排序" Press || fail "the sorting page cannot be left: $reader_said"
wait_for 30 reader_do act "已完成归档" Press || fail "the archive cannot be opened: $reader_said"
wait_for 30 meets "恢复task 1" || fail "the archive does not show the completed to-do: $(names_met | tr '\n' ';')"
echo "the to-do panel showed its list, sorting and archive pages"

# The motto panel: its list, then its archive, where it is left.
press_item "座右铭："
wait_for 30 meets "查看已归档座右铭" || fail "the motto panel did not open: $(names_met | tr '\n' ';')"
reader_do act "查看已归档座右铭" Press || fail "the motto archive cannot be opened: $reader_said"
wait_for 30 meets "Done and kept" || fail "the motto archive does not show the archived motto: $(names_met | tr '\n' ';')"
echo "the motto panel showed its list and archive pages"

# The Pomodoro, quick-launch and system-status panels.
press_item "番茄钟"
wait_for 30 meets "开始专注" || fail "the Pomodoro panel did not open: $(names_met | tr '\n' ';')"
reader_do act "打开快捷启动" Press || fail "the strip's quick-launch item cannot be pressed: $reader_said"
wait_for 30 meets "打开 a.example" || fail "the quick-launch panel did not open: $(names_met | tr '\n' ';')"
press_item "CPU"
wait_for 30 meets "系统状态设置" || fail "the system-status panel did not open: $(names_met | tr '\n' ';')"
xdotool key Escape
echo "the Pomodoro, quick-launch and system-status panels were shown"

# The mean lightness (0–255) of the settings window as drawn on the screen.
settings_lightness() {
  local window
  window=$(xdotool search --onlyvisible --pid "$app_pid" --name '^(皮瑞菜单|PirelMenu)' 2>/dev/null | tail -n 1) || return 1
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  "$python" - "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF'
import os, sys
from PIL import ImageGrab
x, y, w, h = (int(v) for v in sys.argv[1:5])
image = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).convert("L")
pixels = list(image.getdata())
print(sum(pixels) // len(pixels))
EOF
}
settings_dark() { local value; value=$(settings_lightness) && [ "$value" -lt 128 ]; }
settings_light() { local value; value=$(settings_lightness) && [ "$value" -ge 128 ]; }
choose() { # <picker, named by its value> <keys…>: opens the picker's list and moves in it
  local picker=$1 windows; shift
  windows=$(app_windows)
  reader_do actions "$picker" || fail "the picker \"$picker\" is not met: $reader_said"
  reader_do act "$picker" "$(head -n 1 "$root/reader.out")" || fail "the picker \"$picker\" cannot be opened: $reader_said"
  wait_for 30 more_app_windows_than "$windows" || fail "the picker \"$picker\" did not open its list"
  xdotool key "$@" Return || fail "xdotool could not press $*"
}

# The desktop's portal switches to dark and back, as a night-mode schedule does, while
# Appearance follows the system and no window of the app is open.
echo dark >&5
wait_for 30 portal_sent dark 1 || fail "the portal stand-in did not send dark: $(cat "$root/portal.err")"
still_up "the desktop's switch to dark" "皮瑞菜单 设置"
echo light >&5
wait_for 30 portal_sent light 1 || fail "the portal stand-in did not send light: $(cat "$root/portal.err")"
still_up "the desktop's switch to light" "皮瑞菜单 设置"

# Appearance in the settings window: System to Dark, then back to System (the light desktop).
reader_do act "皮瑞菜单 设置" Press || fail "the strip's app item cannot be pressed: $reader_said"
wait_for 30 meets "外观" || fail "the settings window shows no appearance picker: $(names_met | tr '\n' ';')"
wait_for 30 settings_light || fail "following the light desktop, the settings window is not drawn light"
choose "跟随系统" Down Down  # 跟随系统, 浅色, 深色
still_up "Appearance set to Dark in the settings" "皮瑞菜单 设置"
wait_for 30 meets "深色" || fail "the appearance picker did not take Dark: $(names_met | tr '\n' ';')"
wait_for 30 settings_dark || fail "the settings window is not drawn dark after Dark was chosen"
choose "深色" Up Up
still_up "Appearance set to follow the system" "皮瑞菜单 设置"
wait_for 30 meets "跟随系统" || fail "the appearance picker did not take System: $(names_met | tr '\n' ';')"
wait_for 30 settings_light || fail "following the light desktop again, the settings window is not drawn light"
# The desktop's switch reaches the settings window too.
echo dark >&5
wait_for 30 portal_sent dark 2 || fail "the portal stand-in did not send dark: $(cat "$root/portal.err")"
wait_for 30 settings_dark || fail "the portal's switch to dark did not reach the settings window"
still_up "the desktop's switch to dark with the settings open" "皮瑞菜单 设置"

# The language: Chinese to English.
choose "简体中文" Down
still_up "the language set to English" "PirelMenu Settings"

# The to-do panel opens again on its archive, in English.
xdotool key Escape
press_item "task 2"  # the to-do item names the to-do it shows
wait_for 30 meets "Restore task 1" || fail "the to-do archive does not read in English: $(names_met | tr '\n' ';')"
still_up "the to-do panel opened again" "PirelMenu Settings"

stop_app
echo "8 passed, 0 failed"
