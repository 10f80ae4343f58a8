#!/usr/bin/env bash
# Looks over every synthesised sound and flags what a listener would notice: wrong format,
# a true peak over -1 dBTP (clipping once the player resamples the clip), a music piece that
# is not as loud as the menu music (within 1 LU), a music loop outside 8 to 16 seconds, a
# click where a loop wraps round, or a one-shot that stops while still sounding. The build's
# tests run it (Sound.LevelsAndLoops).
#
#   assets/sound/check.sh [RESOURCE_DIR]     (default: build/default/resources of this tree)
#
# Columns: seconds; the sample peak and the true peak (dBFS, dBTP: read from the clip
# resampled four times by sox, which is what a player does to it); RMS in dBFS; loudness
# in LUFS (K-weighted and gated, 400 ms blocks a quarter apart, as in broadcast practice);
# and for loops the seam: the jump from the last sample to the first, as a multiple of the
# sample-to-sample steps around it (about 1 or less is seamless, a click stands far above).
# One-shots show the level of their last 10 ms instead. This measures the files on its own
# (sox and awk), apart from the synthesiser that levelled them.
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
music_lufs=()
printf '%-22s %6s %7s %7s %7s %7s  %s\n' sound seconds peak tpeak rms lufs seam/end
menu_lufs=""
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
    # One pass over the samples: length, peak, RMS, the last 10 ms, the wrap-round jump
    # against the steps in the 256 samples either side of it, and the K-weighted blocks.
    read -r secs peak rms seam tail lufs < <(sox "$f" -t dat - | awk -v rate="$rate" '
        function kweights(   pi, k, q, vh, vb, a0) {
            pi = atan2(0, -1)
            k = sin(pi * 1681.9744509555319 / rate) / cos(pi * 1681.9744509555319 / rate)
            q = 0.7071752369554193; vh = exp(3.99984385397 / 20 * log(10)); vb = exp(0.4996667741545416 * log(vh))
            a0 = 1 + k / q + k * k
            sb0 = (vh + vb * k / q + k * k) / a0; sb1 = 2 * (k * k - vh) / a0; sb2 = (vh - vb * k / q + k * k) / a0
            sa1 = 2 * (k * k - 1) / a0; sa2 = (1 - k / q + k * k) / a0
            k = sin(pi * 38.13547087613982 / rate) / cos(pi * 38.13547087613982 / rate); q = 0.5003270373253953
            a0 = 1 + k / q + k * k
            ca1 = 2 * (k * k - 1) / a0; ca2 = (1 - k / q + k * k) / a0
            quarter = int(rate * 0.1)
        }
        BEGIN { kweights() }
        /^;/ { next }
        { x = $2; n++
          if (n <= 256) head[n] = x
          last[n % 256] = x
          if (x > pk) pk = x; if (-x > pk) pk = -x
          sq += x * x
          # K-weighting: the head shelf, then the low cut; mean squares per 100 ms quarter.
          y = sb0 * x + sb1 * x1 + sb2 * x2 - sa1 * y1 - sa2 * y2; x2 = x1; x1 = x; y2 = y1; y1 = y
          z = y - 2 * u1 + u2 - ca1 * z1 - ca2 * z2; u2 = u1; u1 = y; z2 = z1; z1 = z
          qs += z * z; if (n % quarter == 0) { quarters[++nq] = qs; qs = 0 } }
        function blk(m) { return -0.691 + 10 * log(m + 1e-20) / log(10) }
        END {
          m = n < 256 ? n : 256
          for (i = 2; i <= m; i++) { d = head[i] - head[i - 1]; local += d * d; steps++ }
          for (i = n - m + 2; i <= n; i++) { d = last[i % 256] - last[(i - 1) % 256]; local += d * d; steps++ }
          typical = sqrt(local / (steps > 0 ? steps : 1)); if (typical < 1e-6) typical = 1e-6
          jump = head[1] - last[n % 256]; if (jump < 0) jump = -jump
          t = 0; k = int(rate / 100); if (k > n) k = n
          for (i = n - k + 1; i <= n; i++) t += last[i % 256] * last[i % 256]
          # 400 ms blocks of four quarters; gated at -70 LUFS, then 10 LU under the first mean.
          nb = 0
          for (i = 4; i <= nq; i++) { b[++nb] = (quarters[i] + quarters[i - 1] + quarters[i - 2] + quarters[i - 3]) / (4 * quarter) }
          if (nb == 0) { all = qs; for (i = 1; i <= nq; i++) all += quarters[i]; b[++nb] = all / (n > 0 ? n : 1) }
          s1 = 0; c1 = 0; for (i = 1; i <= nb; i++) if (blk(b[i]) > -70) { s1 += b[i]; c1++ }
          gate = c1 ? blk(s1 / c1) - 10 : 0
          s2 = 0; c2 = 0; for (i = 1; i <= nb; i++) if (blk(b[i]) > -70 && blk(b[i]) > gate) { s2 += b[i]; c2++ }
          printf "%.2f %.1f %.1f %.2f %.1f %.1f\n", n / rate,
                 20 * log(pk + 1e-9) / log(10), 10 * log(sq / n + 1e-18) / log(10),
                 jump / typical, 10 * log(t / (k > 0 ? k : 1) + 1e-18) / log(10), c2 ? blk(s2 / c2) : -120 }')
    # The true peak: the clip resampled four times (halved first, so that nothing clips on
    # the way, and the 6 dB put back).
    tpeak=$(sox "$f" -n vol 0.5 rate -v $((rate * 4)) stats 2>&1 | awk '/^Pk lev dB/ { printf "%.1f", $4 + 6.02 }')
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
    # The ceiling is -1 dBTP; a tenth of a dB is left for the difference between resamplers.
    awk -v p="$tpeak" 'BEGIN { exit !(p > -0.9) }' && problems+=("true peak at ${tpeak} dBTP")
    if [[ $name == Music/* ]]; then
        [ "$name" = Music/MainMenu ] && menu_lufs=$lufs
        music_lufs+=("$name=$lufs")
    fi
    printf '%-22s %6s %7s %7s %7s %7s  %s' "$name" "$secs" "$peak" "$tpeak" "$rms" "$lufs" "$detail"
    if [ ${#problems[@]} -gt 0 ]; then
        printf '  <- %s' "${problems[*]}"
        status=1
    fi
    printf '\n'
done
# Every place sounds as loud as the menu: within 1 LU of the menu music.
if [ -n "$menu_lufs" ]; then
    for entry in "${music_lufs[@]}"; do
        name=${entry%%=*}
        value=${entry#*=}
        if awk -v a="$value" -v b="$menu_lufs" 'BEGIN { d = a - b; exit !(d > 1 || d < -1) }'; then
            echo "$name: ${value} LUFS against the menu's ${menu_lufs} LUFS (more than 1 LU apart)"
            status=1
        fi
    done
else
    echo "no Music/MainMenu to compare the music's loudness with"
    status=1
fi
total=$(du -cb "$root"/Audio/Music/*.wav "$root"/Audio/Sfx/*.wav | tail -1 | cut -f1)
echo "total size: $((total / 1024)) KiB"
exit $status
