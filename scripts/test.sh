#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
. "$root/scripts/wine-session.sh"
wine_session_start "$root/build/wine-test" xvfb
trap wine_session_stop EXIT
status=0
for dir in host x86_64 i686; do
  echo "== tests: $dir"
  ctest --test-dir "$root/build/$dir" --output-on-failure -j 4 || status=1
done
exit $status
