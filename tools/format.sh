#!/usr/bin/env bash
# The one code format of the tree: every C++ file follows the .clang-format at the root.
#
#   tools/format.sh          rewrite the files that are off the format
#   tools/format.sh --check  list them and exit 1 (the test Format.EveryCppFileFollowsTheClangFormatFile)
#
# The files are git's tracked *.cpp and *.h (and new ones not yet added); outside a git
# checkout every *.cpp and *.h under src, tests, bench, fuzz and tools.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-}
if [ -z "$format" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then format=$candidate; break; fi
  done
fi
if [ -z "$format" ]; then
  echo "format: clang-format is not installed (./dev deps installs it)" >&2
  exit 2
fi

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do [ -f "$f" ] && files+=("$f"); done \
    < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' f; do files+=("$f"); done \
    < <(find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0)
fi

if [ "${1:-}" = "--check" ]; then
  # One run over all files; each file off the format is named in a line of its own.
  status=0
  report=$("$format" --dry-run --Werror "${files[@]}" 2>&1) || status=$?
  mapfile -t off < <(printf '%s\n' "$report" |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
  if [ $status -ne 0 ] && [ ${#off[@]} -eq 0 ]; then
    printf '%s\n' "$report" >&2
    echo "format: $format failed" >&2
    exit 2
  fi
  if [ ${#off[@]} -gt 0 ]; then
    echo "format: ${#off[@]} file(s) off the .clang-format (tools/format.sh or ./dev format rewrites them):" >&2
    printf '  %s\n' "${off[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files follow the .clang-format"
else
  "$format" -i "${files[@]}"
fi
