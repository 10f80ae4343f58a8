#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 60), from the seeds in
# fuzz/corpus/<name>/ (and fuzz/corpus/<name>.dict when there is one). What the fuzzer
# finds goes to build/fuzz/fuzz-work/, never into the repository's seed folders; a crash
# leaves its input in build/fuzz/fuzz-work/artifacts/<name>/ and fails the run.
#   tools/fuzz.sh [SECONDS]     (./dev fuzz [SECONDS] installs clang first)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

work=build/fuzz/fuzz-work
mkdir -p "$work"
# Stored chapters to start from: the story sources baked by the fuzz build's own tool.
if [ -x build/fuzz/storyc ]; then
  build/fuzz/storyc bake --out "$work/baked" >/dev/null 2>&1 || echo "[fuzz] baking seed chapters failed; going on without them" >&2
fi

status=0
found=0
for bin in build/fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  found=1
  name=${bin##*/fuzz_}
  mkdir -p "$work/corpus/$name" "$work/artifacts/$name"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  if [ "$name" = stored_chapter ] && [ -d "$work/baked/Chapters" ]; then seeds+=("$work/baked/Chapters"); fi
  opts=(-max_total_time="$seconds" -artifact_prefix="$work/artifacts/$name/" -print_final_stats=1)
  [ -f "fuzz/corpus/$name.dict" ] && opts+=(-dict="fuzz/corpus/$name.dict")
  echo "[fuzz] $name for ${seconds}s" >&2
  if ! "$bin" "${opts[@]}" "$work/corpus/$name" "${seeds[@]}" 2>"$work/$name.log"; then
    echo "[fuzz] $name FAILED: see $work/$name.log and $work/artifacts/$name/" >&2
    tail -n 30 "$work/$name.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/$name.log" | sed "s/^/[fuzz] $name /" >&2 || true
  fi
done
[ "$found" = 1 ] || { echo "fuzz.sh: no fuzz targets were built" >&2; exit 1; }
exit $status
