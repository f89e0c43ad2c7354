#!/usr/bin/env bash
# Lists every C++ file of the tree that clang-format would change, and fails if there is one.
set -u
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find . -path ./build -prune -o -path './.*' -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found under $PWD"; exit 1; }
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "not as clang-format leaves them (clang-format -i <file>):"
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
  exit 1
fi
echo "${#files[@]} files as clang-format leaves them"
