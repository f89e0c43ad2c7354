#!/usr/bin/env bash
# Configures and builds the named configurations (default: all three) under build/.
#   native  the portable core with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer
#   win64   x86_64 Windows, run here under wine64
#   win32   i686 Windows, the release Tarvelo.exe
set -eu
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
configs=("$@")
[ ${#configs[@]} -gt 0 ] || configs=(native win64 win32)
jobs=$(nproc)
for config in "${configs[@]}"; do
  case "$config" in
    native) args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVELO_SANITIZE=ON -DTARVELO_FUZZ=ON) ;;
    win64)  args=(-DCMAKE_TOOLCHAIN_FILE="$TARVELO_ROOT/cmake/toolchain-x86_64.cmake") ;;
    win32)  args=(-DCMAKE_TOOLCHAIN_FILE="$TARVELO_ROOT/cmake/toolchain-i686.cmake" -DCMAKE_BUILD_TYPE=Release) ;;
    *) echo "unknown configuration: $config" >&2; exit 2 ;;
  esac
  dir="$TARVELO_BUILD/$config"
  [ -f "$dir/CMakeCache.txt" ] || cmake -S "$TARVELO_ROOT" -B "$dir" -G Ninja -DTARVELO_WERROR=ON "${args[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
done
