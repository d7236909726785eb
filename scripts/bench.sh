#!/usr/bin/env bash
# Builds, then prints the benchmark figures under Wine on a private Xvfb:
# start-up, click-to-repaint and memory against a bare Win32 window, the cost
# of painting the glow button, the crash reporter's raise to box and raise to
# complete report, and its last assistant page to the mail library's call.
# Figures, not pass/fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
. "$root/scripts/wine-session.sh"
wine_session_start "$root/build/wine-bench" xvfb
trap wine_session_stop EXIT
echo "== start-up, click to repaint, working set"
$WINE "$root/build/x86_64/bench/startup/startup_bench.exe" "$@"
echo "== glow button paint"
$WINE "$root/build/x86_64/bench/glow/glow_bench.exe"
echo "== crash reporter: raise to visible box, against MessageBoxW"
$WINE "$root/build/x86_64/bench/crashrep/crashrep_box_bench.exe"
echo "== crash reporter: raise to complete report"
$WINE "$root/build/x86_64/bench/crashrep/crashrep_report_bench.exe"
echo "== crash reporter: last assistant page's Continue to MAPISendMail"
$WINE "$root/build/x86_64/bench/crashrep/crashrep_send_bench.exe"
