#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the program for wine64 and starts
# it on $DISPLAY. Its current folder is a fresh scratch folder, never the checkout, since the
# replace pass writes its working file into the current folder.
# With no DISPLAY it starts a virtual display, waits for the dialog, saves a screenshot of it
# and says where, then closes the program.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
"$TARVELO_ROOT/scripts/install-deps.sh" || exit 1
"$TARVELO_ROOT/scripts/build.sh" win64 || exit 1

exe="$TARVELO_BUILD/win64/app/Tarvelo.exe"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-run.XXXXXX") || exit 1
title="Search and Replace Utility"

if [ -n "${DISPLAY:-}" ]; then
  start_wine_prefix || exit 1
  set_wine_frames manager
  echo "starting $exe in $scratch"
  (cd "$scratch" && "$WINELOADER" "$exe")
  status=$?
  stop_wine_prefix
  exit $status
fi

cleanup() { stop_wine_prefix; stop_xvfb; }
trap cleanup EXIT
start_xvfb || exit 1
start_wine_prefix || exit 1
set_wine_frames own
(cd "$scratch" && exec "$WINELOADER" "$exe") &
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
