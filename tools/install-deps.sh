#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config git python3 \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  libsdl1.2-dev libsdl-mixer1.2-dev libx11-dev freepats \
  clang libclang-rt-14-dev \
  lua5.4 liblua5.4-dev \
  xvfb xauth x11-apps xdotool imagemagick
