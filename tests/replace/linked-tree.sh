#!/bin/sh
# The trees people have, made from the Unix side for the replace pass under Wine, and what
# only the Unix side can check afterwards.
#   linked-tree.sh make <folder>    a fresh tree, nearly every file holding "xab"
#   linked-tree.sh check <folder>   the links are still links and the modes as they were, then
#                                   the tree goes
set -eu
tree=$2
unmount_tree() {
  for mount in "$tree/mounts/outer/inner" "$tree/mounts/outer" "$tree/mounts/beside"; do
    ! mountpoint -q "$mount" || umount "$mount"
  done
}
case "$1" in
make)
  unmount_tree
  rm -rf "$tree"
  mkdir -p "$tree/searched/real" "$tree/searched/папка" "$tree/searched/case" "$tree/searched/fit" \
    "$tree/searched/odd/back" "$tree/outside" "$tree/modes"
  cd "$tree"
  for file in searched/real/a.txt searched/real/hard1.txt "searched/real/privet-привет.txt" \
    "searched/папка/inner.txt" outside/t.txt searched/case/a.txt searched/fit/maja.txt \
    searched/fit/māja.txt "searched/odd/star*.txt" "searched/odd/pipe|.txt" \
    'searched/odd/back\slash.txt' searched/odd/dot.txt. searched/odd/nul.txt \
    searched/odd/com1.txt; do
    printf xab >"$file"
  done
  # What the paths of "back\slash.txt" and "dot.txt." lead to, told apart by their content.
  printf yab >searched/odd/back/slash.txt
  printf yab >searched/odd/dot.txt
  # Two names that differ only in case, told apart by their content.
  printf Xab >searched/case/A.txt
  # Private files, a group's and a script: who may read, write and run each stays as it was.
  for mode in 600 640 700 755; do
    printf xab >modes/m$mode.txt
    chmod $mode modes/m$mode.txt
  done
  # Small file systems, one inside another and one beside it, their files made in the same
  # order, and a link from the first to the one beside it: under Wine each gives serial 0 and
  # its inode numbers, so that their files and their roots share identities.
  mkdir -p mounts/outer mounts/beside
  mount -t tmpfs -o size=1m tarvelo-outer mounts/outer
  mount -t tmpfs -o size=1m tarvelo-beside mounts/beside
  printf xab >mounts/outer/f.txt
  printf xab >mounts/beside/f.txt
  mkdir mounts/outer/inner mounts/beside/inner
  mount -t tmpfs -o size=1m tarvelo-inner mounts/outer/inner
  printf xab >mounts/outer/inner/f.txt
  ln -s ../beside mounts/outer/to-beside
  ln -f searched/real/hard1.txt searched/real/hard2.txt
  ln -s real searched/linked
  ln -s . searched/real/self
  ln -s ../../outside/t.txt searched/real/flink.txt
  ;;
check)
  cd "$tree"
  status=0
  expect() {
    [ "$2" = "$3" ] || { echo "$1: '$2', expected '$3'" >&2; status=1; }
  }
  expect "link to a file" "$(readlink searched/real/flink.txt)" ../../outside/t.txt
  expect "linked folder" "$(readlink searched/linked)" real
  expect "folder linked into itself" "$(readlink searched/real/self)" .
  expect "names of the hard-linked file" "$(stat -c %h searched/real/hard1.txt)" 2
  for mode in 600 640 700 755; do
    expect "mode of m$mode.txt" "$(stat -c %a modes/m$mode.txt)" $mode
  done
  expect "files" "$(find . -type f | LC_ALL=C sort | tr '\n' ' ')" \
    "./modes/m600.txt ./modes/m640.txt ./modes/m700.txt ./modes/m755.txt ./mounts/beside/f.txt ./mounts/outer/f.txt ./mounts/outer/inner/f.txt ./outside/t.txt ./searched/case/A.txt ./searched/case/a.txt ./searched/fit/maja.txt ./searched/fit/māja.txt ./searched/odd/back/slash.txt ./searched/odd/back\\slash.txt ./searched/odd/com1.txt ./searched/odd/dot.txt ./searched/odd/dot.txt. ./searched/odd/nul.txt ./searched/odd/pipe|.txt ./searched/odd/star*.txt ./searched/real/a.txt ./searched/real/hard1.txt ./searched/real/hard2.txt ./searched/real/privet-привет.txt ./searched/папка/inner.txt "
  # No globbing: a name holds '*'.
  set -f
  for file in $(find . -type f); do
    case "$file" in
    ./searched/case/A.*) expected=Xaab ;;
    ./searched/odd/back/slash.txt | ./searched/odd/dot.txt) expected=yaab ;;
    # Their paths open devices, or no Windows path can carry their names: the pass leaves
    # them alone.
    ./searched/odd/nul.txt | ./searched/odd/com1.txt | ./searched/odd/star* | \
      ./searched/odd/pipe* | ./searched/odd/back\\slash.txt) expected=xab ;;
    *) expected=xaab ;;
    esac
    expect "$file" "$(cat "$file")" $expected
  done
  cd /
  unmount_tree
  rm -rf "$tree"
  exit $status
  ;;
esac
