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
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null && sudo_cmd=(sudo)
fi
as_root() {
  if [ "$(id -u)" -ne 0 ] && [ ${#sudo_cmd[@]} -eq 0 ]; then
    echo "setup.sh: run as root, or install sudo, to: $*" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" "$@"
}

# The build fetches capstone's source with apt-get source, which needs source
# entries: the same archive as the binary entries, from either form of list.
update=0
if ! grep -qsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    echo "Adding the Debian source entries (/etc/apt/sources.list.d/tarnwick-src.sources)"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/tarnwick-src.sources >/dev/null
    update=1
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    echo "Adding the Debian source entries (/etc/apt/sources.list.d/tarnwick-src.list)"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/tarnwick-src.list >/dev/null
    update=1
  fi
fi

missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $update = 1 ]; then
  as_root apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A package can be installed and still not give the command (wine64 without wine did that).
commands=(cmake make g++ x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix
          x86_64-w64-mingw32-windres i686-w64-mingw32-windres wine wineserver Xvfb)
absent=()
for c in "${commands[@]}"; do command -v "$c" >/dev/null || absent+=("$c"); done
[ -f /usr/src/googletest/CMakeLists.txt ] || absent+=("/usr/src/googletest")
sources=$(apt-cache showsrc capstone 2>/dev/null || true)
grep -q '^Package: capstone' <<<"$sources" || absent+=("the source package capstone (deb-src entries)")
if [ ${#absent[@]} -gt 0 ]; then
  echo "setup.sh: still missing after the install: ${absent[*]}" >&2
  exit 1
fi
