#!/usr/bin/env bash
# Checks that the C++ sources follow the repository's .clang-format, with the clang-format of
# Debian 12 (major version 14; other versions lay some lines out differently). Where that version
# is missing the check is skipped with a message. With --fix the files are formatted in place.
# Usage: tools/check-format.sh [--fix] [FILE...]   (no FILE: every tracked .cpp, .h, .cc and .hpp)
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [[ "${1:-}" == "--fix" ]]; then
  fix=1
  shift
fi

format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
    "$candidate" --version | grep -Eq 'version 14\.'; then
    format=$candidate
    break
  fi
done
if [[ -z "$format" ]]; then
  echo "format: clang-format 14 is missing (tools/setup.sh installs it); the format check is skipped"
  exit 0
fi

if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
fi

if ((fix)); then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" -i
  echo "format: ${#files[@]} files formatted with $format"
  exit 0
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" --dry-run -Werror 2>"$log"; then
  grep -E '^[^ ]+:[0-9]+:[0-9]+: error' "$log" | cut -d: -f1 | sort -u | sed 's/^/format: not formatted: /'
  echo "format: run tools/check-format.sh --fix to format them" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format ($format)"
