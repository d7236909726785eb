# Sourced: one X display and one persistent wineserver for a whole run.
# wine_session_start PREFIX [xvfb]  -- "xvfb" forces a private Xvfb even when DISPLAY is set.
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

wine_session_start() {
  export WINEPREFIX="$1"
  if [ "${2:-}" = xvfb ] || [ -z "${DISPLAY:-}" ]; then
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    TARNWICK_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  local fresh=0
  [ -f "$WINEPREFIX/system.reg" ] || fresh=1
  mkdir -p "$WINEPREFIX"
  wineserver -p
  if [ $fresh = 1 ]; then
    echo "Preparing the Wine prefix $WINEPREFIX (once)..."
    $WINE wineboot -i >/dev/null 2>&1 || true
  fi
  # Windows always has this key; a fresh Wine prefix does not.
  $WINE reg add 'HKLM\SYSTEM\CurrentControlSet\Control\Keyboard Layout' /f >/dev/null 2>&1
}

wine_session_stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "${TARNWICK_XVFB_PID:-}" ]; then kill "$TARNWICK_XVFB_PID" 2>/dev/null || true; fi
}
