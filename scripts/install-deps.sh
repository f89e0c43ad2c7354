#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian machine, and nothing
# that is already there. wine32 is never installed here: with it the `wine` wrapper
# picks a 32-bit loader that this kernel cannot run. fonts-wine holds the fonts Windows draws
# dialogs in, for the screenshots (scripts/screenshots.sh).
set -eu
packages=(
  cmake ninja-build clang clang-format libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine64 fonts-wine xvfb imagemagick x11-utils xdotool locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=
[ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
