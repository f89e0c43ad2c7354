#!/usr/bin/env bash
# Prints, in one run, the replace pass beside its floors on the same generated files:
# the scan alone in memory (native, no sanitizers), ReplaceInFile and a bare CopyFileA under
# Wine, and cp natively. The corpus (2 x 256 MiB) is kept in $TARVELO_BUILD/bench-replace.
set -eu
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
native="$TARVELO_BUILD/bench-native"
data="$TARVELO_BUILD/bench-replace"
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S "$TARVELO_ROOT" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$native" --target bench_replace_scan >/dev/null
"$TARVELO_ROOT/scripts/build.sh" win64 >/dev/null
mkdir -p "$data"

start_wine_prefix
trap stop_wine_prefix EXIT
"$TARVELO_ROOT/scripts/wine-run" "$TARVELO_BUILD/win64/bench/replace/bench_replace_file.exe" "$data"

for file in sparse.txt run-of-a.txt; do
  best=
  for run in 1 2 3; do
    start=$(date +%s.%N)
    cp "$data/$file" "$data/copy.bin"
    end=$(date +%s.%N)
    rm -f "$data/copy.bin"
    time=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$time < $best" | bc)" = 1 ]; then best=$time; fi
  done
  printf '%-58s %8.3f s\n' "cp (native), $file" "$best"
done
"$native/bench/replace/bench_replace_scan"
