#!/usr/bin/env bash
# Builds the host tools, the x86_64 build (with its tests) and the i686 release exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build"
jobs=$(nproc)
cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" -j "$jobs"
for arch in x86_64 i686; do
  tests=OFF; [ "$arch" = x86_64 ] && tests=ON
  cmake -S "$root" -B "$out/$arch" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DTARNWICK_HOST_TOOLS="$out/host/tools" -DTARNWICK_TESTS=$tests >/dev/null
  cmake --build "$out/$arch" -j "$jobs"
done
