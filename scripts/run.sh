#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the program for wine64 and starts
# it on $DISPLAY. Its current folder is a fresh scratch folder, never the checkout, since the
# replace pass writes its working file into the current folder.
# With no DISPLAY it starts a virtual display, waits for the dialog, saves a screenshot of it
# and says where, then closes the program.
# TARVELO_RUN_ARCH=win32 starts the i686 release instead, through qemu-i386
# (scripts/i386-emulation.sh), bounded by a time-out.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$TARVELO_ROOT/scripts/i386-emulation.sh"
arch=${TARVELO_RUN_ARCH:-win64}
case "$arch" in
  win64 | win32) ;;
  *) echo "TARVELO_RUN_ARCH is win64 or win32" >&2; exit 2 ;;
esac
"$TARVELO_ROOT/scripts/install-deps.sh" || exit 1
"$TARVELO_ROOT/scripts/build.sh" "$arch" || exit 1

exe="$TARVELO_BUILD/$arch/app/Tarvelo.exe"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-run.XXXXXX") || exit 1
title="Search and Replace Utility"

start_prefix() {
  if [ "$arch" = win32 ]; then
    i386_enable && i386_start_wine_prefix
  else
    start_wine_prefix
  fi
}
# The i386 entry changes how the whole machine runs 32-bit programs: it goes on every exit.
cleanup() { stop_wine_prefix; i386_disable; stop_xvfb; }
trap cleanup EXIT

if [ -n "${DISPLAY:-}" ]; then
  start_prefix || exit 1
  set_wine_frames manager
  echo "starting $exe in $scratch"
  (cd "$scratch" && "$WINELOADER" "$exe")
  exit $?
fi

start_xvfb || exit 1
start_prefix || exit 1
set_wine_frames own
(cd "$scratch" && exec "$TARVELO_ROOT/scripts/wine-run" "$exe") &
program=$!
window=
for _ in $(seq 1 300); do
  window=$(xdotool search --name "$title" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the dialog did not appear" >&2
  kill "$program" 2>/dev/null
  exit 1
fi
sleep 1
shot="$TARVELO_BUILD/screenshot.png"
import -window root -crop "$(xdotool getwindowgeometry --shell "$window" |
  awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}/^X/{x=$2}/^Y/{y=$2}END{print w"x"h"+"x"+"y}')" +repage "$shot"
# Escape is the dialog's cancel command, so the program ends as a user would end it.
xdotool key --window "$window" Escape
for _ in $(seq 1 50); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
echo "no display: the dialog ran on a virtual one; screenshot saved to $shot"
