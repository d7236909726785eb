#!/usr/bin/env bash
# Installs what the build, the tests and the developers' tools need, when it is
# missing (Debian 12, from the base system on), then checks that the commands
# the scripts call are really there.
set -euo pipefail
need=(
  # the build: native tools and tests, and the two MinGW-w64 cross compilers
  cmake make g++ pkg-config googletest libpng-dev zlib1g-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  # running Windows code: wine64 holds only the loader and the server under
  # /usr/lib/wine; the wine and wineserver commands come from "wine"
  wine wine64 fonts-wine xvfb
  # X libraries Wine's display driver loads when present; libwine only
  # recommends them, so a fresh machine would otherwise run without them
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1
  # looking at what was built and what is on the screen (python3: also scripts/dev-test.sh)
  icoutils python3 python3-pefile imagemagick x11-utils tesseract-ocr tesseract-ocr-eng
  # apt-get source (needs a deb-src entry as well)
  dpkg-dev
  # https downloads and apt sources
  ca-certificates
)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup.sh: run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A package can be installed and still not give the command (wine64 without wine did that).
commands=(cmake make g++ x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix
          x86_64-w64-mingw32-windres i686-w64-mingw32-windres wine wineserver Xvfb)
absent=()
for c in "${commands[@]}"; do command -v "$c" >/dev/null || absent+=("$c"); done
[ -f /usr/src/googletest/CMakeLists.txt ] || absent+=("/usr/src/googletest")
if [ ${#absent[@]} -gt 0 ]; then
  echo "setup.sh: still missing after the install: ${absent[*]}" >&2
  exit 1
fi
