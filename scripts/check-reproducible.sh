#!/usr/bin/env bash
# Checks that the release is reproducible: builds Tarvelo.exe once more from a copy of the
# sources in another folder, into a build folder of its own, and compares it byte for byte
# with the release build/win32/app/Tarvelo.exe (or the file given). Only the program is built,
# so the check costs one build of the product and none of the tests.
#   scripts/check-reproducible.sh [Tarvelo.exe]
# On a difference it names the sections that differ.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
release=${1:-$TARVELO_BUILD/win32/app/Tarvelo.exe}
if [ ! -f "$release" ]; then
  echo "no release to compare with: $release (scripts/build.sh win32 makes it)" >&2
  exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-reproducible.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
# Everything but the build folders and the repository itself: the sources as a checkout has them.
mkdir "$scratch/sources"
tar -C "$TARVELO_ROOT" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch/sources" -xf - || exit 1
TARVELO_ROOT=$scratch/sources set_config_args win32 || exit 1
if ! cmake -S "$scratch/sources" -B "$scratch/win32" "${config_args[@]}" >"$scratch/build.log" 2>&1 ||
  ! cmake --build "$scratch/win32" --target Tarvelo -j "$(nproc)" >>"$scratch/build.log" 2>&1; then
  cat "$scratch/build.log" >&2
  echo "the second build failed" >&2
  exit 1
fi
rebuilt=$scratch/win32/app/Tarvelo.exe

if cmp -s "$release" "$rebuilt"; then
  echo "reproducible: $release and a build of the same sources elsewhere are the same $(stat -c %s "$release") bytes"
  exit 0
fi
echo "NOT reproducible: $release ($(stat -c %s "$release") bytes) and a build elsewhere ($(stat -c %s "$rebuilt") bytes) differ" >&2
# Each differing byte offset, placed in the section whose file range holds it (.bss has none).
cmp -l "$release" "$rebuilt" 2>/dev/null | awk '{print $1 - 1}' >"$scratch/offsets"
i686-w64-mingw32-objdump -h "$release" | while read -r index name size _ _ offset _; do
  [[ $index =~ ^[0-9]+$ ]] && [ $((16#$offset)) -gt 0 ] && echo "$name $((16#$size)) $((16#$offset))"
done >"$scratch/sections"
awk 'NR == FNR {name[NR] = $1; size[NR] = $2; start[NR] = $3; n = NR; next}
     {where = "headers"
      for (i = 1; i <= n; i++) if ($1 >= start[i] && $1 < start[i] + size[i]) where = name[i]
      count[where]++}
     END {for (w in count) printf "  %s: %d bytes differ\n", w, count[w]}' \
  "$scratch/sections" "$scratch/offsets" >&2
exit 1
