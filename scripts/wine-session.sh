# Sourced: one X display and one persistent wineserver for a whole run.
#   wine_session_start PREFIX [xvfb]  -- "xvfb" forces a private Xvfb even when DISPLAY is set
#   wine_session_stop
#   wine_server_end                  -- ends the wineserver on WINEPREFIX and waits for it
# A step that fails says why and returns non-zero, so a `set -e` script stops there
# instead of running tests against a display or prefix that is not there.
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

wine_session_fail() {
  echo "wine-session: $1" >&2
  if [ -n "${2:-}" ] && [ -s "$2" ]; then
    echo "--- last lines of $2:" >&2
    tail -n 20 "$2" >&2
  fi
  return 1
}

# wine_display_taken N: display :N has a server, or its files are left over.
# The abstract socket counts too: it is shared with every chroot and container on
# the same network namespace, which do not see this /tmp.
wine_display_taken() {
  [ -e "/tmp/.X11-unix/X$1" ] || [ -e "/tmp/.X$1-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# wine_xvfb_wait N PID: 0 once Xvfb PID listens on :N, 1 when it exited, 2 after 20 s.
# The lock file must hold PID: a socket alone may be another server's.
wine_xvfb_wait() {
  for _ in $(seq 200); do
    kill -0 "$2" 2>/dev/null || return 1
    [ -S "/tmp/.X11-unix/X$1" ] && [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.1
  done
  return 2
}

# wine_xvfb_launch N LOG [detach]: starts Xvfb on :N (in its own session with
# "detach", so that it outlives the script) and waits until it listens; its pid
# goes to wine_xvfb_pid. Returns 0 when ready, 3 quietly when another server took
# :N meanwhile, 1 (saying why) on any other failure.
wine_xvfb_launch() {
  local n=$1 log=$2 rc=0
  command -v Xvfb >/dev/null || { wine_session_fail "no Xvfb; scripts/setup.sh installs it"; return 1; }
  if [ "${3:-}" = detach ]; then
    setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 </dev/null &
  else
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  fi
  wine_xvfb_pid=$!
  wine_xvfb_wait "$n" "$wine_xvfb_pid" || rc=$?
  case $rc in
    0) return 0 ;;
    1) wait "$wine_xvfb_pid" 2>/dev/null || true
       grep -qE 'already (active|running)' "$log" && return 3
       wine_session_fail "Xvfb :$n exited before it was ready" "$log" ;;
    *) kill "$wine_xvfb_pid" 2>/dev/null || true
       wine_session_fail "Xvfb :$n did not open its socket within 20 s" "$log" ;;
  esac
}

# wine_display_check: the display in DISPLAY answers (when xdpyinfo is there to ask).
wine_display_check() {
  command -v xdpyinfo >/dev/null || return 0
  xdpyinfo >/dev/null 2>&1 || wine_session_fail "cannot open the X display '$DISPLAY'"
}

# wine_prefix_prepare: a persistent wineserver on WINEPREFIX, the prefix booted
# once, and the Keyboard Layout key that Windows always has and a fresh prefix lacks.
wine_prefix_prepare() {
  local log="$WINEPREFIX.wine.log" rc=0 c
  for c in "$WINE" wineserver; do
    command -v "$c" >/dev/null || { wine_session_fail "no '$c' command; scripts/setup.sh installs it (package wine)"; return 1; }
  done
  mkdir -p "$WINEPREFIX"
  # 2: a server already runs on this prefix, which is as good. Its output goes
  # to the log, so that it holds no pipe of the caller's open.
  wineserver -p >"$log" 2>&1 </dev/null || rc=$?
  [ $rc = 0 ] || [ $rc = 2 ] || { wine_session_fail "wineserver -p failed (exit $rc) on $WINEPREFIX" "$log"; return 1; }
  # The mark, not system.reg, tells a prepared prefix: the server writes
  # system.reg even when wineboot was cut short.
  if [ ! -f "$WINEPREFIX/.tarnwick-prepared" ]; then
    echo "Preparing the Wine prefix $WINEPREFIX (once)..."
    $WINE wineboot -i >>"$log" 2>&1 </dev/null || {
      wine_session_fail "wineboot -i failed (exit $?) on $WINEPREFIX" "$log"; return 1; }
    [ -d "$WINEPREFIX/drive_c/windows/system32" ] || {
      wine_session_fail "wineboot -i left no drive_c/windows/system32 in $WINEPREFIX" "$log"; return 1; }
  fi
  $WINE reg add 'HKLM\SYSTEM\CurrentControlSet\Control\Keyboard Layout' /f >>"$log" 2>&1 </dev/null || {
    wine_session_fail "could not add the Keyboard Layout key in $WINEPREFIX" "$log"; return 1; }
  touch "$WINEPREFIX/.tarnwick-prepared"
}

wine_session_start() {
  export WINEPREFIX="$1"
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ "${2:-}" = xvfb ] || [ -z "${DISPLAY:-}" ]; then
    local n=89 log="$WINEPREFIX.xvfb.log" rc try
    # Another run may take the same free display at the same moment: then the next one.
    for try in 1 2 3 4 5; do
      n=$((n + 1))
      while wine_display_taken "$n"; do n=$((n + 1)); done
      rc=0; wine_xvfb_launch "$n" "$log" || rc=$?
      [ $rc = 3 ] || break
    done
    [ $rc = 3 ] && wine_session_fail "no free X display found in $try tries" "$log"
    [ $rc = 0 ] || { wine_session_stop; return 1; }
    TARNWICK_XVFB_PID=$wine_xvfb_pid
    export DISPLAY=":$n"
  fi
  wine_display_check || { wine_session_stop; return 1; }
  wine_prefix_prepare || { wine_session_stop; return 1; }
}

# wine_server_end: ends the wineserver on WINEPREFIX and waits until it has gone;
# nothing to do when none runs (or Wine is not installed).
wine_server_end() {
  if command -v wineserver >/dev/null; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
}

wine_session_stop() {
  wine_server_end
  if [ -n "${TARNWICK_XVFB_PID:-}" ]; then
    kill "$TARNWICK_XVFB_PID" 2>/dev/null || true
    wait "$TARNWICK_XVFB_PID" 2>/dev/null || true
    unset TARNWICK_XVFB_PID
  fi
}
