#!/usr/bin/env bash
# Lists every line of prose in a tracked Markdown file (tables and ``` blocks aside) and every
# // comment line of a C++ file that is longer than 100 characters, and fails if there is one.
# clang-format does not reflow comments here, so this is the one check that holds them.
set -u
limit=100
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z -- "$@"; }
else
  list() {
    local args=() pattern
    for pattern in "$@"; do args+=(-o -name "$pattern"); done
    find . -path ./build -prune -o -path './.*' -prune -o \( "${args[@]:1}" \) -type f -print0 |
      sed -z 's|^\./||'
  }
fi
markdown=()
while IFS= read -r -d '' file; do markdown+=("$file"); done < <(list '*.md')
cpp=()
while IFS= read -r -d '' file; do cpp+=("$file"); done < <(list '*.cpp' '*.h')
[ ${#markdown[@]} -gt 0 ] && [ ${#cpp[@]} -gt 0 ] ||
  { echo "no Markdown or C++ files found under $PWD"; exit 1; }
# Characters, not bytes: the files are UTF-8, and a line of Cyrillic is half as long as its bytes.
report=$(perl -CSD -Mutf8 -e '
  my ($limit, $markdownCount) = splice(@ARGV, 0, 2);
  my $n = 0;
  for my $file (@ARGV) {
    my $isMarkdown = $n++ < $markdownCount;
    open(my $in, "<:encoding(UTF-8)", $file) or die "$file: $!\n";
    my $inCode = 0;
    while (my $line = <$in>) {
      $line =~ s/\r?\n\z//;
      if ($isMarkdown) {
        if ($line =~ /^\s*```/) { $inCode = !$inCode; next; }
        next if $inCode || $line =~ /^\s*\|/;
      } else {
        next unless $line =~ m{^\s*//};
      }
      my $length = length($line);
      print "$file:$.: $length characters\n" if $length > $limit;
    }
    close($in);
  }' "$limit" "${#markdown[@]}" "${markdown[@]}" "${cpp[@]}") || exit 1
if [ -n "$report" ]; then
  echo "longer than $limit characters (prose in Markdown, // comments in C++):"
  sed 's/^/  /' <<<"$report"
  exit 1
fi
echo "${#markdown[@]} Markdown and ${#cpp[@]} C++ files within $limit characters a line"
