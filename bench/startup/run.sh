#!/usr/bin/env bash
# Builds, then runs the start-up benchmark under Wine on a private Xvfb, as the tests run.
#   bench/startup/run.sh [--runs N]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
. "$root/scripts/wine-session.sh"
wine_session_start "$root/build/wine-bench" xvfb
trap wine_session_stop EXIT
$WINE "$root/build/x86_64/bench/startup/startup_bench.exe" "$@"
