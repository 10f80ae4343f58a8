#!/usr/bin/env bash
# Soak: autoplay of every chapter in every language, over and over, on one data folder,
# under the sanitizer build with leak checking, until MINUTES of game time have been
# played (default 60) and every chapter of every language at least once. Each session's
# peak memory (VmHWM) is sampled while it runs; the table at the end shows memory per pass,
# so growth across sessions (a store or log that makes later starts heavier) shows, and
# any leak report, sanitizer error or failed session fails the soak.
#   tools/soak.sh [MINUTES]     (./dev soak [MINUTES] builds the asan tree first)
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-60}
case "$minutes" in
  ''|*[!0-9]*) echo "soak.sh: MINUTES must be a whole number, not '$minutes'" >&2; exit 2 ;;
esac
game=build/asan/storygame
[ -x "$game" ] || { echo "soak.sh: $game is missing; run ./dev soak (or cmake --build --preset asan)" >&2; exit 2; }
resources=build/asan/resources

work=build/soak
rm -rf "$work"
mkdir -p "$work/data" "$work/runs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=exitcode=23

languages=(en it fr tr ru de pt es sr pl ar)
target=$((minutes * 60))
played=0      # game seconds, tenths dropped
session=0
pass=0
failed=0
clock=$(date -d '2026-06-01 09:00:00' +%s)
csv=$work/sessions.csv
echo "session,pass,lang,chapter,exit,game_s,peak_rss_kb,wall_s" > "$csv"

game_seconds() {  # the last autoplay figure in the log
  grep -o 'autoplay: [0-9.]* s of game time' "$work/data/game.log" 2>/dev/null | tail -n 1 | awk '{print int($2)}'
}

while :; do
  pass=$((pass + 1))
  for lang in "${languages[@]}"; do
    chapters=$(ls "$resources/Chapters/local_$lang/" 2>/dev/null | grep -c '\.chapter$' || true)
    for ((chapter = 1; chapter <= chapters; chapter++)); do
      session=$((session + 1))
      # Six hours on per session: every unlock timer has run out by the next one.
      clock=$((clock + 6 * 3600))
      now=$(date -d "@$clock" +%Y-%m-%dT%H:%M:%S)
      log=$work/runs/$session.txt
      start=$(date +%s.%N)
      before=$(game_seconds || true)
      "$game" --headless --autoplay --lang "$lang" --chapter "$chapter" --choices random --seed "$session" \
        --buy --now "$now" --data-dir "$work/data" >"$log" 2>&1 &
      pid=$!
      peak=0
      while kill -0 "$pid" 2>/dev/null; do
        hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
        sleep 0.05
      done
      status=0
      wait "$pid" || status=$?
      wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.2f", b - a}')
      after=$(game_seconds || true)
      secs=0
      [ -n "$after" ] && [ "$after" != "$before" ] && secs=$after
      [ "$status" = 0 ] && played=$((played + secs))
      if [ "$status" != 0 ]; then
        failed=$((failed + 1))
        echo "[soak] session $session ($lang chapter $chapter) exit $status: see $log" >&2
        tail -n 5 "$log" | sed 's/^/[soak]   /' >&2
      fi
      echo "$session,$pass,$lang,$chapter,$status,$secs,$peak,$wall" >> "$csv"
    done
  done
  [ "$played" -ge "$target" ] && break
done

# The table: one row per pass, then the sessions' memory in the first and the last pass.
awk -F, -v played="$played" -v failed="$failed" '
  NR == 1 { next }
  {
    p = $2; n[p]++; g[p] += $6; w[p] += $8
    if (!(p in lo) || $7 < lo[p]) lo[p] = $7
    if ($7 > hi[p]) hi[p] = $7
    sum[p] += $7
    if ($5 != 0) bad[p]++
    last = p
  }
  END {
    printf "%-5s %9s %11s %10s %12s %12s %12s %7s\n", "pass", "sessions", "game time", "wall time", "min RSS MB", "mean RSS MB", "max RSS MB", "failed"
    for (p = 1; p <= last; p++)
      printf "%-5d %9d %9.1f m %8.1f s %12.1f %12.1f %12.1f %7d\n", p, n[p], g[p] / 60, w[p], lo[p] / 1024, sum[p] / n[p] / 1024, hi[p] / 1024, bad[p]
    printf "total game time %.1f min in %d passes; failed sessions: %d\n", played / 60, last, failed
  }' "$csv"
ls -l "$work/data" | awk 'NR > 1 {printf "[soak] data folder: %s %s bytes\n", $9, $5}'
echo "[soak] every session: $csv; transcripts: $work/runs/"
[ "$failed" = 0 ]
