#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing (Debian 12).
set -euo pipefail
need=(cmake make g++ g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
      zlib1g-dev libz-mingw-w64-dev
      wine64 xvfb googletest fonts-wine imagemagick x11-utils
      dpkg-dev)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# The build fetches capstone's source with apt-get source, which needs source
# entries: the same archive as the binary entries of debian.sources.
update=0
src_list=/etc/apt/sources.list.d/tarnwick-src.sources
if [ ! -e "$src_list" ] && [ -f /etc/apt/sources.list.d/debian.sources ] &&
   ! grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/debian.sources; then
  echo "Adding the Debian source entries ($src_list)"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo_cmd tee "$src_list" >/dev/null
  update=1
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $update = 1 ]; then
  $sudo_cmd apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
