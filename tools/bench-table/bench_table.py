#!/usr/bin/env python3
"""The table of performance figures: reads the Google Benchmark JSON files that
`./dev bench` writes (build/bench-results/*.json) and prints each figure beside its
budget, as a ratio, with "pass" or "miss"; also writes the table as Markdown.

    tools/bench-table/bench_table.py [RESULTS_DIR] [--out FILE]

Exit status: 0 when every figure that was measured is within its budget, 1 when one
misses, 2 when the results cannot be read. A figure whose benchmark was skipped (no X
server, say) is listed as skipped and does not fail the table.
"""

import glob
import json
import os
import sys

# Each figure: (what, benchmark, field, unit, budget, reference).
#   benchmark  the benchmark's name as it appears in the JSON (without an aggregate suffix;
#              the median is taken where repetitions were run)
#   field      "time" (real time) or the name of a counter
#   unit       the unit the figure is shown in: ms, us, MB, B, x, MB/s
#   budget     the figure's upper limit in that unit, or None for a figure without one
#   reference  for a ratio against another benchmark of the same run: its name; the
#              figure is then time / reference time (unit "x")
FIGURES = [
    ("import: 2,000-passage chapter through GetPassages, against the bare JSON parse (in turns)",
     "BM_ImportAgainstParse", "ratio", "x", 1.5, None),
    ("import throughput (English: the default names stay)", "BM_ImportChapter/names_replaced:0",
     "bytes_per_second", "MB/s", None, None),
    ("import throughput (Italian: names replaced)", "BM_ImportChapter/names_replaced:1",
     "bytes_per_second", "MB/s", None, None),
    ("bare JSON parse of the same text", "BM_JsonParseOnly", "bytes_per_second", "MB/s", None, None),
    ("loading a language (14 chapter files of 300 passages) through SwapChapters, the previous one freed",
     "BM_SwapChaptersFromFiles", "time", "ms", 5.0, None),
    ("the same from bytes in memory, the previous one freed", "BM_LoadLanguageFromBytes", "time", "ms", 5.0,
     None),
    ("the files' part of it alone: the 14 files found, sizes checked, read whole", "BM_ReadLanguageFiles", "time",
     "ms", None, None),
    ("loading a language, first load of a new process (median of 7 processes)",
     "BM_FirstLoadInFreshProcesses/iterations:7/repeats:1/manual_time", "first_load_ms", "ms", 10.0, None),
    ("the same, the slowest of the 7 processes",
     "BM_FirstLoadInFreshProcesses/iterations:7/repeats:1/manual_time", "slowest_ms", "ms", None, None),
    ("chapter-start copy of a 300-passage chapter", "BM_CopyChapterTree/passages:300/scene:0", "time", "ms", 0.3,
     None),
    ("chapter-start copy of a 20,000-passage chapter", "BM_CopyChapterTree/passages:20000/scene:0", "time", "ms",
     None, None),
    ("chapter-start copy per passage, 20,000 against 300 passages", "BM_CopyChapterTree/passages:20000/scene:0",
     "us_per_passage", "x", 1.5, "BM_CopyChapterTree/passages:300/scene:0"),
    ("main scene frame while a line is revealed (headless, no drawing)",
     "BM_MainSceneFrameWhileRevealing", "time", "us", 50.0, None),
    ("main scene frame with its draw list built, 300-passage chapter",
     "BM_MainSceneFrameWithDrawList/passages:300", "time", "us", None, None),
    ("the same, 20,000-passage chapter", "BM_MainSceneFrameWithDrawList/passages:20000", "time", "us", None,
     None),
    ("the same, 20,000 against 300 passages", "BM_MainSceneFrameWithDrawList/passages:20000", "time", "x", 1.5,
     "BM_MainSceneFrameWithDrawList/passages:300"),
    ("tap-through step: a tap completes the line, 300 passages", "BM_TapThrough/kind:0/passages:300/manual_time",
     "time", "us", 5.0, None),
    ("the same, 20,000 passages", "BM_TapThrough/kind:0/passages:20000/manual_time", "time", "us", 5.0, None),
    ("the same, 20,000 against 300 passages", "BM_TapThrough/kind:0/passages:20000/manual_time", "time", "x", 1.5,
     "BM_TapThrough/kind:0/passages:300/manual_time"),
    ("tap-through step: a tap moves on to the next line, 300 passages",
     "BM_TapThrough/kind:1/passages:300/manual_time", "time", "us", 5.0, None),
    ("the same, 20,000 passages", "BM_TapThrough/kind:1/passages:20000/manual_time", "time", "us", 5.0, None),
    ("the same, 20,000 against 300 passages", "BM_TapThrough/kind:1/passages:20000/manual_time", "time", "x", 1.5,
     "BM_TapThrough/kind:1/passages:300/manual_time"),
    ("tap-through step: a click on a choice, 300 passages", "BM_TapThrough/kind:2/passages:300/manual_time",
     "time", "us", 5.0, None),
    ("the same, 20,000 passages", "BM_TapThrough/kind:2/passages:20000/manual_time", "time", "us", 5.0, None),
    ("the same, 20,000 against 300 passages", "BM_TapThrough/kind:2/passages:20000/manual_time", "time", "x", 1.5,
     "BM_TapThrough/kind:2/passages:300/manual_time"),
    ("busy passage screen drawn in software at 540 x 960", "BM_BusyScreen/540/960", "time", "ms", 8.0, None),
    ("the same while the line is revealed", "BM_BusyScreenTextReveal/540/960", "time", "ms", 8.0, None),
    ("the game's main scene with chapter 1 running, its own art, drawn in software at 540 x 960",
     "BM_StoryFrameDrawn/540/960", "time", "ms", 8.0, None),
    ("the same over every place of the story, mean frame", "BM_StoryFrameDrawnEveryPlace", "time", "ms", 8.0,
     None),
    ("the same, the slowest place", "BM_StoryFrameDrawnEveryPlace", "slowest_place_ms", "ms", 8.0, None),
    ("busy passage screen in a window (accelerated renderer, Xvfb), 540 x 960",
     "BM_BusyScreenInWindow/540/960/real_time", "time", "ms", 8.0, None),
    ("the same while the line is revealed", "BM_BusyScreenTextRevealInWindow/540/960/real_time",
     "time", "ms", 8.0, None),
    ("start-up to the loading scene's first frame (headless: the frame is made, nothing is drawn)",
     "BM_GameStartUp/window:0/content:1/iterations:1/repeats:7/manual_time", "startup_ms", "ms", 200.0, None),
    ("start-up to the loading scene's first frame drawn by the software renderer (window, Xvfb)",
     "BM_GameStartUp/window:2/content:1/iterations:1/repeats:7/manual_time", "startup_ms", "ms", None, None),
    ("start-up to the loading scene's first frame (window, Xvfb: window system and GL driver included)",
     "BM_GameStartUp/window:1/content:1/iterations:1/repeats:7/manual_time", "startup_ms", "ms", None, None),
    ("continue tap to the main menu's first frame (headless)",
     "BM_GameStartUp/window:0/content:1/iterations:1/repeats:7/manual_time", "continue_ms", "ms", None, None),
    ("continue tap to the main menu's first frame (window, Xvfb)",
     "BM_GameStartUp/window:1/content:1/iterations:1/repeats:7/manual_time", "continue_ms", "ms", None, None),
    ("peak resident memory, all chapters of a language loaded (headless)",
     "BM_GameStartUp/window:0/content:1/iterations:1/repeats:7/manual_time", "peak_rss_MB", "MB", 150.0, None),
    ("peak resident memory, all chapters of a language loaded (window, Xvfb: GL driver and textures included)",
     "BM_GameStartUp/window:1/content:1/iterations:1/repeats:7/manual_time", "peak_rss_MB", "MB", None, None),
    ("the game with its own chapters: start-up (headless: nothing is drawn)",
     "BM_GameStartUp/window:0/content:0/iterations:1/repeats:7/manual_time", "startup_ms", "ms", 200.0, None),
    ("the game with its own chapters: peak resident memory (headless)",
     "BM_GameStartUp/window:0/content:0/iterations:1/repeats:7/manual_time", "peak_rss_MB", "MB", 150.0, None),
    ("heap per passage node, from the chapter file's bytes (usual mix)",
     "BM_PassageNodeMemory/mix:0/copy:0/iterations:5", "heap_bytes_per_passage", "B", None, None),
    ("heap per line passage", "BM_PassageNodeMemory/mix:1/copy:0/iterations:5",
     "heap_bytes_per_passage", "B", None, None),
    ("heap per choice passage", "BM_PassageNodeMemory/mix:2/copy:0/iterations:5",
     "heap_bytes_per_passage", "B", None, None),
    ("allocations per passage node, from the chapter file's bytes (usual mix)",
     "BM_PassageNodeMemory/mix:0/copy:0/iterations:5", "allocations_per_passage", "", 12.8, None),
    ("allocations per passage node in a chapter-start copy (usual mix)",
     "BM_PassageNodeMemory/mix:0/copy:1/iterations:5", "allocations_per_passage", "", 12.8, None),
]

TIME_IN_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load_results(directory):
    """Benchmark entries by name from every JSON file in the folder (later files win, so
    that a run of one benchmark alone can stand in for its figure in the full run). Where
    repetitions were run the median aggregate is the entry."""
    entries = {}
    files = sorted(glob.glob(os.path.join(directory, "*.json")), key=os.path.getmtime)
    for path in files:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        medians, plain = {}, {}
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    medians[b["run_name"]] = b
            elif b.get("run_name", b["name"]) not in plain:
                plain[b.get("run_name", b["name"])] = b
        for name, b in plain.items():
            entries[name] = medians.get(name, b)
        for name, b in medians.items():
            entries.setdefault(name, b)
    return entries


def value_of(entry, field, unit):
    if field == "time":
        ms = entry["real_time"] * TIME_IN_MS[entry.get("time_unit", "ns")]
        return {"ms": ms, "us": ms * 1e3, "x": ms}[unit]
    v = entry.get(field)
    if v is None:
        return None
    if field == "bytes_per_second":
        return v / (1024.0 * 1024.0)
    return float(v)


def figures(entries):
    """(what, figure text, budget text, ratio text, verdict) for each figure."""
    rows = []
    for what, name, field, unit, budget, reference in FIGURES:
        entry = entries.get(name)
        if entry is None or entry.get("error_occurred"):
            why = entry.get("error_message", "skipped") if entry else "not run"
            rows.append((what, "-", fmt(budget, unit), "-", "skipped: " + why))
            continue
        value = value_of(entry, field, unit)
        if reference:
            ref = entries.get(reference)
            if ref is None or ref.get("error_occurred") or value is None:
                rows.append((what, "-", fmt(budget, unit), "-", "skipped: no " + reference))
                continue
            value = value / value_of(ref, field, unit)
        if value is None:
            rows.append((what, "-", fmt(budget, unit), "-", "skipped: no " + field))
            continue
        if budget is None:
            rows.append((what, fmt(value, unit), "-", "-", "-"))
            continue
        ratio = value / budget
        rows.append((what, fmt(value, unit), fmt(budget, unit), "%.2f" % ratio, "pass" if value <= budget else "MISS"))
    return rows


def fmt(value, unit):
    if value is None:
        return "-"
    if unit == "x":
        return "%.2f x" % value
    if unit in ("B", ""):
        text = "%.0f" % value if value >= 100 else "%.1f" % value
        return text + (" B" if unit == "B" else "")
    digits = 0 if value >= 100 else 1 if value >= 10 else 2 if value >= 1 else 3
    return "%.*f %s" % (digits, value, unit)


def markdown(rows):
    lines = ["| Figure | Measured | Budget | Ratio | |", "|---|---:|---:|---:|---|"]
    for what, value, budget, ratio, verdict in rows:
        lines.append("| %s | %s | %s | %s | %s |" % (what, value, budget, ratio, verdict))
    return "\n".join(lines) + "\n"


def main(argv):
    args = argv[1:]
    out = None
    if "--out" in args:
        i = args.index("--out")
        if i + 1 >= len(args):
            print("bench_table: --out needs a file", file=sys.stderr)
            return 2
        out = args[i + 1]
        del args[i:i + 2]
    directory = args[0] if args else "build/bench-results"
    try:
        entries = load_results(directory)
    except (OSError, ValueError, KeyError) as e:
        print("bench_table: cannot read the results in %s: %s" % (directory, e), file=sys.stderr)
        return 2
    if not entries:
        print("bench_table: no benchmark results in %s (run ./dev bench)" % directory, file=sys.stderr)
        return 2
    rows = figures(entries)
    table = markdown(rows)
    sys.stdout.write(table)
    if out:
        with open(out, "w", encoding="utf-8") as f:
            f.write(table)
    misses = [r for r in rows if r[4] == "MISS"]
    if misses:
        print("\n%d figure(s) over budget" % len(misses), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
