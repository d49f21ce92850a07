#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need from Debian's packages (only
# what is missing; the desktop entry and AppStream validators are for the
# install test, lintian for the package test, the display servers, input
# and screen tools for the desktop tests), then configures build/. Building is left to the caller,
# which knows what it needs: tools/run.sh only the program and its card
# picture library, tools/test.sh everything. Safe to run again: a machine
# that has everything installs nothing, and configuring an existing build/
# keeps what it has built.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-qpa-plugins libgl-dev
          fonts-liberation libgtest-dev libgmock-dev libbenchmark-dev
          desktop-file-utils appstream lintian clang-format
          xvfb openbox xdotool weston qt6-wayland imagemagick orca at-spi2-core
          python3-pyatspi speech-dispatcher dbus-x11 x11-utils procps libglib2.0-bin
          dconf-gsettings-backend python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# CI (CI=true) builds with warnings as errors.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLA_WARNINGS_AS_ERRORS=$werror >/dev/null
