#!/usr/bin/env bash
# The README's test command: installs what is missing, builds all three configurations
# and runs every test. Native tests run directly; Windows tests run under wine64 in the
# project's own prefix, with a virtual X display for the dialogs: first the x86_64 build,
# then the i686 release build, whose 32-bit programs this machine can only run through
# qemu-i386 (scripts/i386-emulation.sh).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$TARVELO_ROOT/scripts/i386-emulation.sh"
"$TARVELO_ROOT/scripts/install-deps.sh" || exit 1
"$TARVELO_ROOT/scripts/build.sh" native win64 win32 || exit 1

# The i386 entry changes how the whole machine runs 32-bit programs: it goes on every exit.
cleanup() { stop_wine_prefix; i386_disable; stop_xvfb; }
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_xvfb || exit 1
start_wine_prefix || exit 1
set_wine_frames own

summaries=()
status=0
run_suite() {
  local name=$1 label=$2 dir=$3 log
  shift 3
  log="$TARVELO_BUILD/ctest-$name.log"
  echo "=== $label ==="
  ctest --test-dir "$dir" --output-on-failure --timeout 900 "$@" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summaries+=("$label: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
}

# An emulated program that hangs, as one may on exit after a crash, is cut off sooner than
# a native one: a healthy i686 test program ends well within this limit.
run_i686_suite() {
  local label="i686 Windows (wine64 prefix, qemu-i386)" started=$SECONDS
  if i386_enable && i386_start_wine_prefix && set_wine_frames own; then
    TARVELO_WINE_TIMEOUT=${TARVELO_I386_TIMEOUT:-300} run_suite win32 "$label" "$TARVELO_BUILD/win32"
    echo "($label took $((SECONDS - started)) s, emulation set-up included)"
  else
    status=1
    summaries+=("$label: 32-bit programs could not be started, no test ran")
  fi
  stop_wine_prefix
  i386_disable
}

run_suite native "native (portable core, ASan+UBSan)" "$TARVELO_BUILD/native"
run_suite win64 "x86_64 Windows (wine64)" "$TARVELO_BUILD/win64"
stop_wine_prefix
run_i686_suite

echo
echo "=== summary ==="
printf '%s\n' "${summaries[@]}"
exit $status
