#!/usr/bin/env bash
# Looks over every synthesised sound and flags what a listener would notice: wrong format,
# clipping, a music loop outside 8 to 16 seconds, a click where a loop wraps round, or a
# one-shot that stops while still sounding.
#
#   assets/sound/check.sh [RESOURCE_DIR]     (default: build/default/resources of this tree)
#
# Columns: seconds, peak and RMS in dBFS, and for loops the seam: the jump from the last
# sample to the first, as a multiple of the sample-to-sample steps around it (about 1 or
# less is seamless, a click stands far above). One-shots show the level of their last
# 10 ms instead.
set -euo pipefail
shopt -s nullglob

if [ $# -gt 0 ]; then
    root=$(cd "$1" && pwd)
else
    root=$(cd "$(dirname "$0")/../.." && pwd)/build/default/resources
fi
[ -d "$root/Audio" ] || { echo "no $root/Audio: build the story_sound target first" >&2; exit 2; }

loops='Music/.*|Sfx/ringing|Sfx/outgoing'
status=0
printf '%-22s %6s %7s %7s  %s\n' sound seconds peak rms seam/end
for f in "$root"/Audio/Music/*.wav "$root"/Audio/Sfx/*.wav; do
    name=${f#"$root"/Audio/}
    name=${name%.wav}
    rate=$(soxi -r "$f"); bits=$(soxi -b "$f"); chans=$(soxi -c "$f"); enc=$(soxi -e "$f")
    problems=()
    [ "$rate" = 22050 ] && [ "$bits" = 16 ] && [ "$chans" = 1 ] && [ "$enc" = "Signed Integer PCM" ] ||
        problems+=("format ${rate} Hz ${bits}-bit ${chans} ch ${enc}")
    # One pass over the samples: length, peak, RMS, typical step and the wrap-round jump.
    # One pass over the samples: length, peak, RMS, the last 10 ms, and the wrap-round jump
    # against the steps in the 256 samples either side of it.
    read -r secs peak rms seam tail < <(sox "$f" -t dat - | awk -v rate="$rate" '
        /^;/ { next }
        { x = $2; n++
          if (n <= 256) head[n] = x
          last[n % 256] = x
          if (x > pk) pk = x; if (-x > pk) pk = -x
          sq += x * x }
        END {
          m = n < 256 ? n : 256
          for (i = 2; i <= m; i++) { d = head[i] - head[i - 1]; local += d * d; steps++ }
          for (i = n - m + 2; i <= n; i++) { d = last[i % 256] - last[(i - 1) % 256]; local += d * d; steps++ }
          typical = sqrt(local / (steps > 0 ? steps : 1)); if (typical < 1e-6) typical = 1e-6
          jump = head[1] - last[n % 256]; if (jump < 0) jump = -jump
          t = 0; k = int(rate / 100); if (k > n) k = n
          for (i = n - k + 1; i <= n; i++) t += last[i % 256] * last[i % 256]
          printf "%.2f %.1f %.1f %.2f %.1f\n", n / rate,
                 20 * log(pk + 1e-9) / log(10), 10 * log(sq / n + 1e-18) / log(10),
                 jump / typical, 10 * log(t / (k > 0 ? k : 1) + 1e-18) / log(10) }')
    if [[ $name =~ ^($loops)$ ]]; then
        detail="seam ${seam}x"
        awk -v s="$seam" 'BEGIN { exit !(s > 3) }' && problems+=("click at the loop seam")
        if [[ $name == Music/* ]]; then
            awk -v s="$secs" 'BEGIN { exit !(s < 8 || s > 16.05) }' && problems+=("loop of ${secs} s")
        fi
    else
        detail="end ${tail} dB"
        awk -v t="$tail" 'BEGIN { exit !(t > -50) }' && problems+=("still sounding at the end")
    fi
    awk -v p="$peak" 'BEGIN { exit !(p > -0.5) }' && problems+=("peak at ${peak} dBFS")
    printf '%-22s %6s %7s %7s  %s' "$name" "$secs" "$peak" "$rms" "$detail"
    if [ ${#problems[@]} -gt 0 ]; then
        printf '  <- %s' "${problems[*]}"
        status=1
    fi
    printf '\n'
done
total=$(du -cb "$root"/Audio/Music/*.wav "$root"/Audio/Sfx/*.wav | tail -1 | cut -f1)
echo "total size: $((total / 1024)) KiB"
exit $status
