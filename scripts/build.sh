#!/usr/bin/env bash
# Builds the host tools, the x86_64 build (with its tests) and the i686 release exe
# into build/host, build/x86_64 and build/i686 (the presets in CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for tree in host x86_64 i686; do
  cmake --preset "$tree" >/dev/null
  cmake --build --preset "$tree" -j "$jobs"
done
