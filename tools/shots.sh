#!/usr/bin/env bash
# Screenshots of the main screens and a contact sheet of them (./dev shots [DIR]). The tour
# plays on a data folder of its own, so a player's progress is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/shots}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
build/default/storygame --shots "$out" --data-dir "$data"
echo "contact sheet: $out/contact-sheet.png"
