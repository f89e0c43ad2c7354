#!/bin/sh
# The i686 program runs on processors without SSE2 too, so SSE2 may only be in the lane code
# of the scan's SSE2 form (TARVELO_LANE_CODE_BEGIN in replace/ByteLanes.h), whose names are
# all in the namespace Sse2Lanes and which runs only where the processor has SSE2. Fails when
# a function of the given static libraries outside that namespace uses an SSE2 register or
# fence, or when no function uses one at all (then the check would see nothing).
#   sse2-confined.sh <objdump> <library>...
set -eu
objdump=$1
shift
"$objdump" -d -C --no-show-raw-insn "$@" | awk '
  /^[0-9a-f]+ <.*>:$/ {
    name = substr($0, index($0, "<") + 1)
    sub(/>:$/, "", name)
    next
  }
  /%xmm|mfence|lfence|movnti/ && !(name in seen) {
    seen[name] = 1
    if (name ~ /Sse2Lanes::/)
      lanes++
    else {
      print "SSE2 outside the lane code: " name
      stray++
    }
  }
  END {
    if (lanes == 0)
      print "no SSE2 lane code found"
    else if (stray == 0)
      print lanes " functions of SSE2 lane code, none outside it"
    exit (lanes == 0 || stray > 0)
  }'
