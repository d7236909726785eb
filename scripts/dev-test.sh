#!/usr/bin/env bash
# The developer's loop: builds what the matching tests need and runs them; the
# Windows ones run under Wine on the dev display and prefix that the x86_64 test
# preset names (CMakePresets.json), which stay up between runs.
#   scripts/dev-test.sh REGEX [ctest options...]
#   scripts/dev-test.sh --stop      ends the dev wineserver and the dev Xvfb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/wine-session.sh

usage() { echo "usage: scripts/dev-test.sh REGEX [ctest options...] | --stop" >&2; exit 2; }
[ $# -ge 1 ] || usage

# The dev display and prefix, read from the test preset so the two never differ.
preset_env() {
  python3 - "$1" "$root" <<'PY'
import json, sys
for p in json.load(open("CMakePresets.json"))["testPresets"]:
    if p["name"] == "x86_64":
        print(p.get("environment", {}).get(sys.argv[1], "").replace("${sourceDir}", sys.argv[2]))
PY
}
dev_display=$(preset_env DISPLAY)
dev_prefix=$(preset_env WINEPREFIX)
[[ $dev_display =~ ^:[0-9]+$ ]] && [ -n "$dev_prefix" ] ||
  { echo "dev-test: the x86_64 test preset names no DISPLAY (:N) and WINEPREFIX" >&2; exit 1; }
export DISPLAY=$dev_display WINEPREFIX=$dev_prefix
n=${DISPLAY#:}
xvfb_pidfile="$WINEPREFIX.xvfb.pid"

display_up() {
  local pid
  [ -S "/tmp/.X11-unix/X$n" ] && [ -f "/tmp/.X$n-lock" ] || return 1
  pid=$(tr -d ' \n' <"/tmp/.X$n-lock")
  [ -n "$pid" ] && [ -d "/proc/$pid" ]
}

# Our Xvfb only: the pid written when this script started it, if it still is that Xvfb.
own_xvfb_pid() {
  local pid
  [ -f "$xvfb_pidfile" ] || return 1
  pid=$(<"$xvfb_pidfile")
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^Xvfb :$n " && echo "$pid"
}

dev_stop() {
  local pid
  wine_server_end
  if pid=$(own_xvfb_pid); then
    kill "$pid"
    echo "dev-test: stopped the wineserver on $WINEPREFIX and Xvfb $DISPLAY"
  else
    echo "dev-test: stopped the wineserver on $WINEPREFIX (no Xvfb of ours on $DISPLAY)"
  fi
  rm -f "$xvfb_pidfile"
}

dev_session_start() {
  if ! display_up; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    local rc=0
    wine_xvfb_launch "$n" "$WINEPREFIX.xvfb.log" detach || rc=$?
    [ $rc != 3 ] || echo "dev-test: another X server holds $DISPLAY (perhaps in a chroot or container)" >&2
    [ $rc = 0 ] || return 1
    echo "$wine_xvfb_pid" >"$xvfb_pidfile"
    echo "dev-test: started Xvfb $DISPLAY (scripts/dev-test.sh --stop ends it)"
    # Wine's processes from an earlier display hold a dead connection to it.
    wine_server_end
  elif ! own_xvfb_pid >/dev/null; then
    echo "dev-test: display $DISPLAY is up but was not started here; using it"
  fi
  wine_display_check && wine_prefix_prepare
}

if [ "$1" = --stop ]; then dev_stop; exit 0; fi
regex=$1; shift
[ "${regex#-}" = "$regex" ] || usage

jobs=$(nproc)
for tree in host x86_64 i686; do
  [ -f "build/$tree/CMakeCache.txt" ] || cmake --preset "$tree" >/dev/null
done
# The host tools are what the Windows trees' resources are made with.
cmake --build --preset host -j "$jobs"

matching_trees() {
  local tree listed
  for tree in host x86_64 i686; do
    listed=$(ctest --preset "$tree" -N -R "$regex")
    grep -q '^ *Test *#' <<<"$listed" && echo "$tree"
  done
  return 0
}
trees=$(matching_trees)
if [ -z "$trees" ]; then
  # A test added since the trees were last configured shows only after a configure.
  for tree in x86_64 i686; do cmake --preset "$tree" >/dev/null; done
  trees=$(matching_trees)
fi
[ -n "$trees" ] || { echo "dev-test: no test matches '$regex'" >&2; exit 1; }

status=0
for tree in $trees; do
  [ "$tree" = host ] || cmake --build --preset "$tree" -j "$jobs"
  [ "$tree" = x86_64 ] && dev_session_start
  echo "== tests: $tree"
  ctest --preset "$tree" -R "$regex" "$@" || status=1
done
exit $status
