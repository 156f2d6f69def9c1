#!/usr/bin/env python3
"""The window benchmark's goals at a small size (CTest: WindowBenchRatios, label "speed").

Runs bin/window_bench on two small tournaments (4x the players apart), each size and each view's
first open and first F5 in processes of their own (three fresh processes a view), every F5 three
times on an unchanged file and three times after each kind of another connection's commit, and
reads its GOAL lines. Only ratio goals count: a view against the plain read of its rows in the
same state, growth against the read's growth, start-up against an empty Qt window, idle CPU as a
share of the wall time; no absolute time but the typed result's, which is judged with a margin.
A loaded machine slows both sides of a ratio alike.

- A ratio goal fails when it is missed by more than the measurement's spread (the interquartile
  distances of both sides); a miss within the spread passes.
- Idle: the share of a core with a view in front, less the empty Qt window's share measured in
  the same run, against IDLE_MARGIN x the goal (1 % of a core up to 1,500 players), with the
  spread of its slices.
- Typed result: the try at the 95th place from the fastest (of a few) against TYPED_MARGIN x the
  goal (50 ms up to 1,500 players): CPU time of the same work grows on a loaded two-core machine.
- A goal not measured (a view that did not open, a chooser not found) fails like a miss.
- A goal missed beyond the spread, or not measured, is measured once more in a second run; only a
  goal failing in both runs fails the test (a burst of load during one view's repeats moves its
  spread little).

Usage: window_ratios.py path/to/window_bench
"""

import subprocess
import sys

ARGS = ["--players", "300", "--players", "1200", "--idle", "1", "--results", "5", "--repeat", "3",
        "--fresh", "3", "--reopen", "0", "--starts", "5", "--imports", "0", "--no-sorting"]

# A loaded two-core machine: idle and typed results are judged against their goal times these.
IDLE_MARGIN = 1.5
TYPED_MARGIN = 2.0

# Goals the tree does not meet yet, each with its figure (the medians of three runs of the CI build
# at load 9-16 on 8 cores, 2026-12-16) and what stands in the way. A goal stays listed until it is
# met; the test tells when a listed goal is met (take it out then), and fails when a goal not listed
# is missed beyond the spread in two runs. At these sizes a view's fixed costs weigh more than at
# 1,500 players (docs/BENCHMARKS.md).
KNOWN_MISSED = {
}


def judge(value, spread, limit):
    if value <= limit:
        return "MET"
    return "MISSED_BEYOND_SPREAD" if value - spread > limit else "MISSED"


def measure(bench):
    """One run of the benchmark: {goal: (verdict, text)}."""
    run = subprocess.run([bench] + ARGS, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         timeout=300)
    print(run.stdout)
    if run.returncode != 0:
        print(f"window_bench ended with {run.returncode}")
        return None
    goals = {}
    for line in run.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) != 9 or parts[0] != "GOAL":
            continue
        _, kind, goal, verdict, value, spread, limit, samples, base = parts
        value, spread, limit, base = float(value), float(spread), float(limit), float(base)
        if verdict == "NOT_MEASURED":
            goals[goal] = (verdict, f"{goal}: not measured")
        elif kind == "ratio":
            goals[goal] = (verdict, f"{goal}: {value:.2f}x ± {spread:.2f}, goal {limit:.2f}x ({samples} samples)")
        elif kind == "idle":
            over = value - base
            goals[goal] = (judge(over, spread, IDLE_MARGIN * limit),
                           f"{goal}: {value:.2f} % of a core less the empty window's {base:.2f} % = {over:.2f} % "
                           f"± {spread:.2f}, goal {limit:.2f} % x {IDLE_MARGIN}")
        elif kind == "typed":
            # The benchmark marks a result that was not stored as missed whatever its time.
            stored = not (verdict == "MISSED_BEYOND_SPREAD" and value <= limit)
            goals[goal] = (judge(value, spread, TYPED_MARGIN * limit) if stored else verdict,
                           f"{goal}: {value:.1f} ms at the 95th place{'' if stored else ', NOT STORED'}, "
                           f"goal {limit:.0f} ms x {TYPED_MARGIN}")
    return goals


def failing(goals):
    return sorted(goal for goal, (verdict, _) in goals.items()
                  if verdict == "NOT_MEASURED" or (goal not in KNOWN_MISSED and verdict == "MISSED_BEYOND_SPREAD"))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    goals = measure(sys.argv[1])
    if goals is None:
        return 1
    if not goals:
        print("no goal was judged")
        return 1
    seen = set(goals)
    for goal in sorted(KNOWN_MISSED.keys() & seen):
        if goals[goal][0] == "MET":
            print(f"known as missed, met now (take it out of KNOWN_MISSED): {goals[goal][1]} "
                  f"(listed: {KNOWN_MISSED[goal]})")
    for goal in sorted(KNOWN_MISSED.keys() - seen):
        print(f"known as missed, not in the benchmark's goals (take it out of KNOWN_MISSED): {goal}")
    failed = failing(goals)
    if failed:
        for goal in failed:
            print(f"failed, measured again: {goals[goal][1]}")
        again = measure(sys.argv[1])
        if again is None:
            return 1
        confirmed = [goal for goal in failed if goal in failing(again)]
        for goal in failed:
            if goal in confirmed:
                print(f"FAILED in both runs: {goals[goal][1]}; {again[goal][1]}")
            else:
                verdict, text = again.get(goal, ("not measured", goal))
                print(f"met or within the spread in the second run: {text} ({verdict})")
        failed = confirmed
    print(f"{len(seen)} goals, {len(failed)} failed, {len(KNOWN_MISSED.keys() & seen)} known as missed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
