#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnwick under Wine
# (on your display, or on a private Xvfb when there is none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
. "$root/scripts/wine-session.sh"
wine_session_start "$root/build/wine-run"
trap wine_session_stop EXIT
echo "Tarnwick runs on display $DISPLAY; close its window to end."
$WINE "$root/build/x86_64/app/tarnwick.exe"
