#!/usr/bin/env bash
# The installed app with no X display and only a Wayland compositor's socket, where Qt's
# Wayland plugin cannot be found: it stops at once with a message that names qt6-wayland,
# not with Qt's abort. Where the plugin is installed, the app runs in a mount namespace
# of its own whose Qt platform-plugin folder is a copy without it, so that neither the
# app's search nor Qt's finds one; a machine that allows no mount namespace cannot hide
# it, and the run ends with status 77, which ctest reports as not run (skipped).
#   WaylandWithoutPluginEndToEnd.sh <bundle bin/quillon-todo> <desktop_stand_ins>
set -euo pipefail
app=$1
standins=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
for tool in qtpaths6 unshare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

root=$(mktemp -d)
socket_pid=""
cleanup() {
  end_processes $socket_pid
  rm -rf "$root"
}
on_exit cleanup
use_private_xdg_folders "$root"
use_private_session_bus "$root"
export LANG=C.UTF-8
unset QUILLON_TEST QUILLON_MENU_BAR WAYLAND_DISPLAY WAYLAND_SOCKET
skip_welcome

qt_platforms=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platforms
[ -d "$qt_platforms" ] || fail "no Qt platform-plugin folder (qtpaths6, qt6-base-dev-tools)"
without_wayland_plugin=()
if compgen -G "$qt_platforms/libqwayland*.so" >/dev/null; then
  mkdir "$root/platforms"
  for plugin in "$qt_platforms"/*.so; do
    [[ ${plugin##*/} == libqwayland* ]] || cp "$plugin" "$root/platforms/"
  done
  without_wayland_plugin=(unshare --mount --propagation private)
  [ "$(id -u)" -eq 0 ] || without_wayland_plugin+=(--map-root-user)
  # shellcheck disable=SC2016
  without_wayland_plugin+=(sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$root/platforms" "$qt_platforms")
  if ! "${without_wayland_plugin[@]}" true 2>"$root/unshare.err"; then
    echo "NOT RUN: Qt's Wayland plugin is installed and no mount namespace can hide it: $(cat "$root/unshare.err")"
    e2e_reason_given=1
    exit 77
  fi
fi
"$standins" wayland-socket "$XDG_RUNTIME_DIR/wayland-quillon" >"$root/socket.out" 2>&1 &
socket_pid=$!
said_ready() { grep -qx ready "$1" 2>/dev/null; }
wait_for 60 said_ready "$root/socket.out" || fail "no stand-in Wayland socket: $(cat "$root/socket.out")"
status=0
${without_wayland_plugin[@]+"${without_wayland_plugin[@]}"} env -u DISPLAY QT_QPA_PLATFORM=wayland \
  WAYLAND_DISPLAY=wayland-quillon timeout 60 "$app" >"$root/wayland.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "with Wayland but no plugin the app ended with status $status: $(cat "$root/wayland.out")"
grep -q "qt6-wayland" "$root/wayland.out" || fail "the message does not name qt6-wayland: $(cat "$root/wayland.out")"
echo "Wayland without its plugin: $(head -1 "$root/wayland.out")"
echo "1 passed, 0 failed"
