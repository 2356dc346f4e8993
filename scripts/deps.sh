#!/usr/bin/env bash
# Installs the Debian 12 or 13 packages that are missing for building, playing,
# packaging or testing the game. Usage: scripts/deps.sh play|package|test
set -euo pipefail

build=(g++ cmake make pkgconf qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev libgif-dev)
play=(fonts-ipafont-gothic qt6-wayland)
# Debian's build flags (dpkg-buildflags) and CPack's Debian package
# (dpkg-shlibdeps, file).
package=(dpkg-dev file)
# AppStream's version decides whether the package carries a lintian override
# for the web page the game does not have.
package+=(appstream)
# The tile generator draws its glyphs from the brush font; the window tests
# run in a virtual X server; the desktop files are checked by their validators.
test=(fonts-kouzan-mouhitsu xvfb xauth x11-utils x11-apps imagemagick desktop-file-utils appstream)
# The formatting check.
test+=(clang-format)
# The command-line and package tests; the Debian package is checked by
# lintian (man-db for its manual pages), the reproducible package built from
# git checkouts.
test+=(python3 lintian man-db git)
# The keyboard and screen-reader tests: AT-SPI's accessibility bus on a session
# bus, read by pyatspi and typed into by xdotool.
test+=(dbus dbus-x11 at-spi2-core python3-pyatspi xdotool)
# The window tests under a window manager.
test+=(openbox)
# The desktop's settings portal that the high-contrast test plays (GLib's bus
# from Python).
test+=(python3-gi)
# The screen-reader test: Orca itself, speaking through speech-dispatcher
# (its dummy output module comes with the package).
test+=(orca speech-dispatcher)
# Its own PID namespace (unshare) and the other Orca beside it (pgrep).
test+=(util-linux procps)

case "${1:-test}" in
play) wanted=("${build[@]}" "${play[@]}") ;;
package) wanted=("${build[@]}" "${play[@]}" "${package[@]}") ;;
test) wanted=("${build[@]}" "${play[@]}" "${package[@]}" "${test[@]}") ;;
*) echo "usage: $0 play|package|test" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
