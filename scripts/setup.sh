#!/usr/bin/env bash
# Installs what the build needs on a Debian 12 machine; does nothing when all is there.
set -euo pipefail
pkgs=(g++ clang-14 cmake ninja-build pkg-config git python3 python3-numpy
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libssl-dev libfreetype-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin sox libsox-fmt-all ffmpeg fonts-open-sans fonts-dejavu-core
  xvfb xdotool  # measuring the desktop window on a virtual display
  iproute2)     # the tests' loopback-only network (scripts/test.sh)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
