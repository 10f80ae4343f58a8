#!/usr/bin/env bash
# Screenshots of the main screens and a contact sheet of them (./dev shots [DIR]), or with
# --all every screen of the game in every language at three window sizes (a small phone, a
# tall phone, a tablet), with a contact sheet per language (./dev shots --all [DIR]). The
# tours play on data folders of their own, so a player's progress is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--all" ]; then
  out=${2:-build/shots-all}
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  mkdir -p "$out"
  status=0
  for lang in en it fr tr ru de pt es sr pl ar; do
    for size in 540x960 1080x2400 1536x2048; do
      rm -rf "$data/$lang-$size"
      if ! build/default/storygame --tour-shots "$out/$lang" --lang "$lang" --window "$size" \
        --data-dir "$data/$lang-$size" >"$data/$lang-$size.out" 2>&1; then
        echo "shots: the tour in $lang at $size failed:" >&2
        tail -5 "$data/$lang-$size.out" >&2 || true
        status=1
      fi
    done
    echo "contact sheet: $out/$lang/contact-sheet.png"
  done
  exit $status
fi
out=${1:-build/shots}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
build/default/storygame --shots "$out" --data-dir "$data"
echo "contact sheet: $out/contact-sheet.png"
