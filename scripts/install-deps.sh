#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Kestrel need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format git python3
  clang libclang-rt-14-dev
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  liblapack-dev libproj-dev zlib1g-dev
  libwmf-bin imagemagick libmagickcore-6.q16-6-extra
  # The metafile tests render text: libwmf and ImageMagick draw it with the URW Type 1 fonts, which
  # libwmf only recommends, so --no-install-recommends would leave them out.
  fonts-urw-base35
  # Qt draws the windows' and the offscreen tests' text with it; named so that it is not left to chance.
  fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
