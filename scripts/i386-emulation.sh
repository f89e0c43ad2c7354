#!/usr/bin/env bash
# Lets this machine run the i686 build under Wine. Its kernel runs no 32-bit code, so
# the 32-bit Wine loader is handed to qemu's user-mode emulator through a binfmt_misc
# entry; the Windows programs still start through the 64-bit prefix and its wine64
# loader, which passes a PE32 program on to the 32-bit loader.
#
# The entry changes how the whole machine treats 32-bit programs, so it lives only as
# long as the run that made it: source this file, call i386_enable, and call
# i386_disable from a trap that also fires on failure. Each run registers an entry of
# its own, named after its shell's process id, so that parallel runs on one machine
# never remove each other's; entries of runs that died without their trap are removed
# by the next i386_enable.
#
# As a command, for a developer's shell: `scripts/i386-emulation.sh enable|disable|status`;
# the entry then belongs to the calling shell and is removed by `disable`, or by the next
# enable after that shell has ended.

TARVELO_I386_BINFMT=/proc/sys/fs/binfmt_misc
TARVELO_I386_PACKAGES=(qemu-user-static binfmt-support wine32:i386 wine32-preloader:i386)
TARVELO_I386_ENTRY_PREFIX=tarvelo-i386-
# An i386 ELF executable or shared object, as qemu's own binfmt table matches it.
TARVELO_I386_MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
TARVELO_I386_MASK='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

i386_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

i386_install_packages() {
  local missing=() p
  for p in "${TARVELO_I386_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || i386_as_root dpkg --add-architecture i386 || return 1
  i386_as_root apt-get update -qq || return 1
  i386_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
}

i386_mount_binfmt() {
  [ -e "$TARVELO_I386_BINFMT/register" ] && return 0
  i386_as_root mount -t binfmt_misc binfmt_misc "$TARVELO_I386_BINFMT"
}

i386_remove_entry() {
  [ -e "$TARVELO_I386_BINFMT/$1" ] || return 0
  echo -1 | i386_as_root tee "$TARVELO_I386_BINFMT/$1" >/dev/null
}

i386_remove_orphaned_entries() {
  local entry pid
  for entry in "$TARVELO_I386_BINFMT/$TARVELO_I386_ENTRY_PREFIX"*; do
    [ -e "$entry" ] || continue
    pid=${entry##*-}
    kill -0 "$pid" 2>/dev/null || i386_remove_entry "${entry##*/}"
  done
}

# qemu takes the program's path and its original argv[0] as two arguments (flag P)
# only when it is started under a name ending in -binfmt-P; Debian ships such a name
# for every guest but i386. The kernel opens the interpreter once, at registration
# (flag F), so the link is needed only then.
i386_interpreter() {
  local qemu dir
  qemu=$(command -v qemu-i386-static) || { echo "qemu-i386-static not found" >&2; return 1; }
  dir="$TARVELO_BUILD/qemu-binfmt"
  mkdir -p "$dir" && ln -sfn "$qemu" "$dir/i386-binfmt-P" && echo "$dir/i386-binfmt-P"
}

i386_register_entry() {
  local interpreter
  interpreter=$(i386_interpreter) || return 1
  TARVELO_I386_ENTRY=$TARVELO_I386_ENTRY_PREFIX${TARVELO_I386_OWNER:-$$}
  i386_remove_entry "$TARVELO_I386_ENTRY"
  printf ':%s:M::%s:%s:%s:PF' "$TARVELO_I386_ENTRY" "$TARVELO_I386_MAGIC" "$TARVELO_I386_MASK" \
    "$interpreter" | i386_as_root tee "$TARVELO_I386_BINFMT/register" >/dev/null || return 1
  export TARVELO_I386_ENTRY
}

# The 32-bit loader that wine64 hands PE32 programs to: if it starts, the route works.
i386_check_loader() {
  local loader
  loader="$(dirname "$(wine_loader)")/wine"
  timeout --kill-after=5 60 "$loader" --version >/dev/null 2>&1 && return 0
  echo "the 32-bit Wine loader $loader does not start under qemu-i386" >&2
  return 1
}

i386_enable() {
  i386_install_packages || { echo "could not install ${TARVELO_I386_PACKAGES[*]}" >&2; return 1; }
  i386_mount_binfmt || { echo "could not mount binfmt_misc" >&2; return 1; }
  i386_remove_orphaned_entries
  i386_register_entry || { echo "could not register the i386 binfmt entry" >&2; return 1; }
  i386_check_loader || { i386_disable; return 1; }
}

# The 32-bit programs get a 64-bit prefix of their own: a prefix that was created while
# no 32-bit loader could run lacks its WoW64 half (syswow64), and no update adds it later.
i386_start_wine_prefix() {
  export WINEPREFIX=$TARVELO_BUILD/wineprefix-i386
  mkdir -p "$WINEPREFIX"
  start_wine_prefix || return 1
  [ -e "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] && return 0
  echo "$WINEPREFIX has no 32-bit half: see $TARVELO_BUILD/wineboot.log" >&2
  return 1
}

i386_disable() {
  [ -n "${TARVELO_I386_ENTRY:-}" ] || return 0
  i386_remove_entry "$TARVELO_I386_ENTRY"
  TARVELO_I386_ENTRY=
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  . "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
  TARVELO_I386_OWNER=$PPID
  case "${1:-}" in
    enable) i386_enable ;;
    disable) TARVELO_I386_ENTRY=$TARVELO_I386_ENTRY_PREFIX$TARVELO_I386_OWNER i386_disable ;;
    status) grep -H . "$TARVELO_I386_BINFMT/$TARVELO_I386_ENTRY_PREFIX"* 2>/dev/null || echo "no i386 entry" ;;
    *) echo "usage: $0 enable|disable|status" >&2; exit 2 ;;
  esac
fi
