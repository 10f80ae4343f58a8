#!/usr/bin/env python3
"""Checks of the figure table: medians picked from repetitions, ratios against a budget
and against a reference benchmark, skipped benchmarks, and the exit status on a miss."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_table  # noqa: E402


def run(name, real_time, unit="ms", aggregate=None, **counters):
    entry = {"name": name + ("_" + aggregate if aggregate else ""), "run_name": name,
             "run_type": "aggregate" if aggregate else "iteration", "real_time": real_time,
             "time_unit": unit}
    if aggregate:
        entry["aggregate_name"] = aggregate
    entry.update(counters)
    return entry


class TableTest(unittest.TestCase):
    def write(self, directory, file, benchmarks):
        with open(os.path.join(directory, file), "w", encoding="utf-8") as f:
            json.dump({"benchmarks": benchmarks}, f)

    def test_medians_ratios_skips_and_the_exit_status(self):
        saved = bench_table.FIGURES
        bench_table.FIGURES = [
            ("load", "BM_Load", "time", "ms", 10.0, None),
            ("copy", "BM_Copy", "time", "ms", 1.0, None),
            ("import", "BM_Import", "time", "x", 1.5, "BM_Parse"),
            ("window", "BM_Window", "time", "ms", 8.0, None),
            ("memory", "BM_Load", "peak_MB", "MB", None, None),
        ]
        try:
            with tempfile.TemporaryDirectory() as d:
                self.write(d, "a.json", [
                    run("BM_Load", 9.0, aggregate="mean", peak_MB=40.0),
                    run("BM_Load", 7.5, aggregate="median", peak_MB=30.0),
                    run("BM_Copy", 1200.0, unit="us"),
                    run("BM_Import", 6.0), run("BM_Parse", 5.0),
                    dict(run("BM_Window", 0.0), error_occurred=True, error_message="no X server"),
                ])
                rows = {r[0]: r for r in bench_table.figures(bench_table.load_results(d))}
                self.assertEqual(rows["load"][1:], ("7.50 ms", "10.0 ms", "0.75", "pass"))
                self.assertEqual(rows["copy"][1:], ("1.20 ms", "1.00 ms", "1.20", "MISS"))
                self.assertEqual(rows["import"][1:], ("1.20 x", "1.50 x", "0.80", "pass"))
                self.assertEqual(rows["window"][4], "skipped: no X server")
                self.assertEqual(rows["memory"][1], "30.0 MB")
                out = os.path.join(d, "table.md")
                self.assertEqual(bench_table.main(["bench_table", d, "--out", out]), 1)
                with open(out, encoding="utf-8") as f:
                    self.assertIn("| copy | 1.20 ms | 1.00 ms | 1.20 | MISS |", f.read())
                # A later file stands in for the same benchmark (a run of it alone).
                self.write(d, "b.json", [run("BM_Copy", 800.0, unit="us")])
                os.utime(os.path.join(d, "b.json"), (4e9, 4e9))
                self.assertEqual(bench_table.main(["bench_table", d]), 0)
            with tempfile.TemporaryDirectory() as empty:
                self.assertEqual(bench_table.main(["bench_table", empty]), 2)
        finally:
            bench_table.FIGURES = saved


if __name__ == "__main__":
    unittest.main()
