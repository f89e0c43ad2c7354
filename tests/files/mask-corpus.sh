#!/bin/sh
# What the mask tests need from the Unix side, which Wine cannot make:
#   mask-corpus.sh make <folder>     names/: names that differ only in case and names with '<',
#                                    '>', '"', '*' or '|' in them; locale/: ja_JP.UTF-8, without
#                                    which Wine makes no name beyond ASCII under code page 932
#   mask-corpus.sh remove <folder>
set -eu
folder=$2
case "$1" in
make)
  rm -rf "$folder"
  mkdir -p "$folder/names" "$folder/locale"
  for name in case.txt CASE.TXT Case.Txt abc ABC a.TXT A.txt 'a<b.txt' 'a>b' 'x"y"' \
    'star*.txt' 'a|b.txt' '<.txt' 'x.txt"'; do
    printf x >"$folder/names/$name"
  done
  localedef -i ja_JP -f UTF-8 "$folder/locale/ja_JP.UTF-8"
  ;;
remove)
  rm -rf "$folder"
  ;;
esac
