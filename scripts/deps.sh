#!/usr/bin/env bash
# Installs the Debian packages the build needs, or (not root) prints the one line that would.
set -euo pipefail
pkgs=(g++ clang make cmake pkg-config libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
      libncurses-dev googletest libgtest-dev libgmock-dev libbenchmark-dev sqlite3 libbullet-dev
      libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libtinyobjloader-dev fonts-dejavu-core
      xvfb xauth libgl1-mesa-dri libegl-mesa0 tmux libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing packages; run as root:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
