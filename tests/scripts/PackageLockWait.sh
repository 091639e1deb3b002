#!/usr/bin/env bash
# ./scripts/build while another package tool holds the package lock, as unattended upgrades
# do in a fresh machine's first hour: it says so, waits for the lock and goes on, instead of
# giving up at once. It runs from a copy of the scripts with stand-ins first on PATH:
# dpkg-query finds one package missing, apt-get behaves as apt does with the lock held
# (without DPkg::Lock::Timeout it stops at once with "Could not get lock", with it it waits
# for the lock up to the time given), and cmake only notes that the build went on.
#   PackageLockWait.sh <source folder>
set -euo pipefail
source=$1
. "$source/tests/support/EndToEndHelpers.sh"

root=$(mktemp -d)
holder_pid=""
cleanup() {
  end_processes $holder_pid
  rm -rf "$root"
}
on_exit cleanup

mkdir -p "$root/tree/scripts" "$root/bin"
cp "$source/scripts/build" "$source/scripts/packages.txt" "$root/tree/scripts/"
export STAND_IN_LOG=$root/calls STAND_IN_LOCK=$root/lock-held STAND_IN_REFUSED=$root/refused
cat >"$root/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
# dpkg-query -W -f='${Status}' PACKAGE: every package is installed but sqlite3.
[ "$3" = sqlite3 ] && exit 1
printf 'install ok installed'
STANDIN
cat >"$root/bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
timeout=0
for argument in "$@"; do
  case $argument in DPkg::Lock::Timeout=*) timeout=${argument#*=} ;; esac
done
for (( waited = 0; waited < timeout * 10 && ${#STAND_IN_LOCK} > 0; waited++ )); do
  [ -e "$STAND_IN_LOCK" ] || break
  sleep 0.1
done
if [ -e "$STAND_IN_LOCK" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  touch "$STAND_IN_REFUSED"
  exit 100
fi
echo "apt-get $*" >>"$STAND_IN_LOG"
STANDIN
cat >"$root/bin/sudo" <<'STANDIN'
#!/bin/sh
exec "$@"
STANDIN
cat >"$root/bin/cmake" <<'STANDIN'
#!/bin/sh
echo "cmake $*" >>"$STAND_IN_LOG"
STANDIN
chmod +x "$root/bin/"*
export PATH=$root/bin:$PATH

# Another tool holds the lock until a second after apt-get was first refused (or a minute).
touch "$STAND_IN_LOCK"
{ wait_for 60 test -e "$STAND_IN_REFUSED" || true; sleep 1; rm -f "$STAND_IN_LOCK"; } &
holder_pid=$!
status=0
QUILLON_JOBS=1 timeout 120 "$root/tree/scripts/build" >"$root/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the build gave up while another package tool held the lock (status $status): $(cat "$root/out")"
grep -qi "waiting" "$root/out" || fail "the build waited without saying so: $(cat "$root/out")"
grep -q "apt-get .*install .*sqlite3" "$root/calls" || fail "the missing package was not installed: $(cat "$root/calls")"
grep -q "^cmake " "$root/calls" || fail "the build did not go on after the packages: $(cat "$root/calls")"
echo "with the lock held: $(grep -i waiting "$root/out")"

# Without another tool on the lock it says nothing of waiting.
: >"$root/calls"
QUILLON_JOBS=1 timeout 120 "$root/tree/scripts/build" >"$root/out" 2>&1 || fail "the build failed with the lock free: $(cat "$root/out")"
! grep -qi "waiting" "$root/out" || fail "the build speaks of waiting with the lock free: $(cat "$root/out")"
grep -q "apt-get .*install .*sqlite3" "$root/calls" || fail "the missing package was not installed: $(cat "$root/calls")"
echo "2 passed, 0 failed"
