#!/bin/sh
# Folders linked into a tree, made from the Unix side for the walk under Wine:
#   linked-folders.sh make <folder>     a/ with a file, a subfolder, a link to itself and one
#                                       to the tree; b, a link to a/; a file at the top
#   linked-folders.sh remove <folder>
set -eu
tree=$2
case "$1" in
make)
  rm -rf "$tree"
  mkdir -p "$tree/a/deep"
  for file in a/x.txt a/deep/y.txt top.txt; do
    printf x >"$tree/$file"
  done
  ln -s . "$tree/a/self"
  ln -s .. "$tree/a/up"
  ln -s a "$tree/b"
  ;;
remove)
  rm -rf "$tree"
  ;;
esac
