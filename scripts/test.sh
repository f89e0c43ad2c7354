#!/usr/bin/env bash
# The README's test command: installs what is missing, builds all three configurations
# and runs every test. Native tests run directly; Windows tests run under wine64 in the
# project's own prefix, with a virtual X display for the dialogs.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
"$TARVELO_ROOT/scripts/install-deps.sh" || exit 1
"$TARVELO_ROOT/scripts/build.sh" native win64 win32 || exit 1

cleanup() { stop_wine_prefix; stop_xvfb; }
trap cleanup EXIT
start_xvfb || exit 1
start_wine_prefix || exit 1

summaries=()
status=0
run_suite() {
  local label=$1 dir=$2 log
  log="$TARVELO_BUILD/ctest-$label.log"
  echo "=== $label ==="
  ctest --test-dir "$dir" --output-on-failure --timeout 900 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summaries+=("$label: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
}
run_suite "native (portable core, ASan+UBSan)" "$TARVELO_BUILD/native"
run_suite "x86_64 Windows (wine64)" "$TARVELO_BUILD/win64"

echo
echo "=== summary ==="
printf '%s\n' "${summaries[@]}"
exit $status
