#!/usr/bin/env bash
# Installs what is missing from Debian 12, then configures and builds into build/: everything,
# or with --classroom only the ten programs of build/classroom, or with --package what the
# Debian package holds. Safe to run again: it only installs and rebuilds what is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

# Qt's own Russian words (the Cancel of a dialog, a text field's menu) come from its catalogue;
# dpkg-dev gives every build Debian's hardening flags (dpkg-buildflags); the report's workbook
# is written by libxlsxwriter.
packages=(cmake ninja-build g++ dpkg-dev qt6-base-dev libfontconfig-dev libxlsxwriter-dev fonts-dejavu-core
          fonts-liberation qt6-translations-l10n)
# Packing needs dpkg-shlibdeps (dpkg-dev, above) and file(1); the package test also validates
# the menu entry and the metainfo, and runs Debian's lintian on the package.
package_tools=(file)
target=()
case "${1:-}" in
    --classroom) target=(--target classroom) ;;
    --package) target=(--target classroom launcher package_files); packages+=("${package_tools[@]}") ;;
    # The tests also open windows on a real X server, bare and with a light window manager
    # (openbox), which they ask about windows with wmctrl and xprop (x11-utils), read the
    # report's PDF pages back with poppler's tools and its workbook with unzip, and watch
    # programs there through Xlib; the benchmarks watch them through its Damage and XTest
    # extensions. strace makes system calls of a program under test fail, one at a time.
    *) packages+=(xvfb xauth openbox wmctrl x11-utils libx11-dev libxdamage-dev libxtst-dev "${package_tools[@]}"
                  desktop-file-utils appstream lintian poppler-utils unzip strace) ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build "${target[@]}"
