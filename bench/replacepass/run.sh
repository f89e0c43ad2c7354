#!/usr/bin/env bash
# Prints, in one run, a whole replace pass under Wine beside its two floors (the commit's file
# steps, and temp.txt copied over each file), then GNU sed -i natively over a copy of the same
# tree with the same find and replacement, as a reference. The tree is kept in
# $TARVELO_BUILD/bench-replacepass; a display is started when none is set.
#   bench/replacepass/run.sh [rounds]
set -eu
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
data="$TARVELO_BUILD/bench-replacepass"
# The bench's tree, kFind and kReplace; sed's I matches case-insensitively, as the pass folds A-Z.
tree="$data/tree20000"
script='s/needle/NEEDLE/gI'
"$TARVELO_ROOT/scripts/build.sh" win64 >/dev/null
mkdir -p "$data"

[ -n "${DISPLAY:-}" ] || start_xvfb
start_wine_prefix
trap 'stop_wine_prefix; stop_xvfb' EXIT
set_wine_frames own
TARVELO_WINE_TIMEOUT=${TARVELO_WINE_TIMEOUT:-7200} "$TARVELO_ROOT/scripts/wine-run" \
  "$TARVELO_BUILD/win64/bench/replacepass/bench_replacepass.exe" "$data" "${1:-3}"

copy="$data/sed-copy"
rm -rf "$copy"
cp -a "$tree" "$copy"
files=$(find "$copy" -type f | wc -l)
best=
for _ in 1 2 3; do
  start=$(date +%s.%N)
  find "$copy" -type f -print0 | xargs -0 sed -i -e "$script" --
  end=$(date +%s.%N)
  time=$(echo "$end - $start" | bc)
  if [ -z "$best" ] || [ "$(echo "$time < $best" | bc)" = 1 ]; then best=$time; fi
done
rm -rf "$copy"
printf '%s files, sed -i (native, best of 3), reference: %7.2f s (%6.3f ms a file)\n' \
  "$files" "$best" "$(echo "$best * 1000 / $files" | bc -l)"
