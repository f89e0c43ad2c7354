#!/usr/bin/env bash
# Configures and builds the named configurations (default: all three) under build/.
#   native  the portable core with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer
#   win64   x86_64 Windows, run here under wine64
#   win32   i686 Windows, the release Tarvelo.exe
# --target NAME builds that target alone, e.g. --target Tarvelo for the program without its tests.
set -eu
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
targets=()
if [ "${1:-}" = --target ]; then
  targets=(--target "$2")
  shift 2
fi
configs=("$@")
[ ${#configs[@]} -gt 0 ] || configs=(native win64 win32)
jobs=$(nproc)
for config in "${configs[@]}"; do
  set_config_args "$config" || exit 2
  dir="$TARVELO_BUILD/$config"
  [ -f "$dir/CMakeCache.txt" ] || cmake -S "$TARVELO_ROOT" -B "$dir" "${config_args[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
done
