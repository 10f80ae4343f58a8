#!/usr/bin/env bash
# The art, shown (./dev shots --art [DIR] [--before REF]): contact sheets of the whole cast in
# every emotion (full figure and close on the faces), of the lettering on a mirrored figure
# and of every background with its moving pieces, for this tree and for an earlier one
# (REF, by default the commit this branch started from on main); and strips of frames of the
# art in motion, taken from the real game headless (a character talking, one resting, the
# change room coming close).
#
#   DIR/after/*.png    this tree's sheets
#   DIR/before/*.png   the sheets of REF (its art rendered into a folder of its own)
#   DIR/motion/*.png   the frame strips
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/art-shots
before_ref=""
while [ $# -gt 0 ]; do
    case "$1" in
        --before) before_ref=${2:?--before needs a git revision}; shift 2 ;;
        *) out=$1; shift ;;
    esac
done
if [ -z "$before_ref" ]; then
    before_ref=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
fi
mkdir -p "$out/after" "$out/before" "$out/motion"
rsvg=$(command -v rsvg-convert)

python3 tools/art-sheets/art_sheets.py build/default/resources "$out/after" \
    --label "after ($(git rev-parse --short HEAD))" --rsvg "$rsvg"

# The earlier art: its generator, run on its own sources, into a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive "$before_ref" assets/art | tar -x -C "$work"
artgen="$work/assets/art/artgen.py"
python3 -B "$artgen" list | cut -d'|' -f1 | grep -E '^(Characters|BGS)/' |
    xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} python3 -B "$artgen" render {} --out "$work/res/{}" \
        --svg-dir "$work/svg" --rsvg "$rsvg"
python3 tools/art-sheets/art_sheets.py "$work/res" "$out/before" \
    --label "before ($(git rev-parse --short "$before_ref"))" --rsvg "$rsvg"

data=$(mktemp -d)
build/default/storygame --art-shots "$out/motion" --data-dir "$data" 2>/dev/null
rm -rf "$data"
echo "sheets: $out/before/ and $out/after/ (cast, faces, flipped, backgrounds); frame strips: $out/motion/"
