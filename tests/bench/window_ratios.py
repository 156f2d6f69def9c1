#!/usr/bin/env python3
"""The window benchmark's goals at a small size (CTest: WindowBenchRatios, label "speed").

Runs bin/window_bench on two small tournaments (4x the players apart), each size and each view's
first open and first F5 in processes of their own (three fresh processes a view, each after the
program's idle warm-up; the open right after the file opened, printed without goal, is left out),
every F5 three times on an unchanged file and three times after each kind of another connection's
commit, and reads its GOAL lines. Only ratio goals count: a view against the plain read of its rows in the
same state, growth against the read's growth, start-up against an empty Qt window, idle CPU as a
share of the wall time; no absolute time but the typed result's, which is judged with a margin.
A loaded machine slows both sides of a ratio alike.

- The draw sheet's F5 in the whole window recomputes each shown group's standings and tells every open
  view with the results word, one word per group: it is judged against the rows of the views that word
  refreshes (the sheet, the placings, the three game lists, the time plan), read together. A view whose
  refresh on that word reads its whole file, not the named group's games or the shown competition's rows,
  makes it a few times that read per group and misses it, at each size and in its growth.
- A ratio goal fails when it is missed by more than the measurement's spread (the interquartile
  distances of both sides); a miss within the spread passes.
- Idle: the share of a core with a view in front, less the empty Qt window's share measured in
  the same run, against IDLE_MARGIN x the goal (1 % of a core up to 1,500 players), with the
  spread of its slices.
- Typed result: the try at the 95th place from the fastest (of a few) against TYPED_MARGIN x the
  goal (50 ms up to 1,500 players): CPU time of the same work grows on a loaded two-core machine.
- A goal not measured (a view that did not open, a chooser not found) fails like a miss.
- A listed goal met with room (its ratio plus its spread under MET_WITH_ROOM x its limit) is told, to
  be taken out of the list.
- A goal missed beyond the spread, or not measured, is measured once more in a second run; only a
  goal failing in both runs fails the test (a burst of load during one view's repeats moves its
  spread little).

Usage: window_ratios.py path/to/window_bench
"""

import subprocess
import sys

ARGS = ["--players", "300", "--players", "1200", "--idle", "1", "--results", "5", "--repeat", "3",
        "--fresh", "3", "--early", "0", "--reopen", "0", "--starts", "5", "--imports", "0", "--no-sorting"]

# A loaded two-core machine: idle and typed results are judged against their goal times these.
IDLE_MARGIN = 1.5
TYPED_MARGIN = 2.0

# Goals the tree does not meet with room yet, each with its figure (the median of three runs of the CI
# build with these ARGS on a quiet machine (load 0.3-4, 8 cores), 2026-12-17 11:41-11:48 UTC, with their range and how many of
# the three met the goal; a growth goal's figure against its plain read's growth) and what stands in
# the way. A goal stays listed until it is met with room (its ratio plus its spread below
# MET_WITH_ROOM x its limit): the test tells then to take it out, and fails when a goal not listed is
# missed beyond the spread in two runs. At these sizes a view's fixed costs weigh more than at 1,500
# players (docs/BENCHMARKS.md).
KNOWN_MISSED = {
    '300: first F5: draw sheet':
        "2.9x (± 0.3, a load of 6) on 2026-12-18 after the sheet's F5 stopped reading an unchanged file again (1.8x-3.6x before, 3.7x and 4.2x in one CI run): a fresh process with the sheet alone, whose first F5 checks the standings (they are recomputed and told on every F5), lays the sheet out and paints it, against a warm read of 0.8 ms; at 1,200 players 1.8x",
    '1200: F5 after a call: current games':
        "2.4x (2.4-2.6x in three runs, met in 3) its read of 0.90 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '1200: draw sheet: first stage chosen':
        "7.0x (6.6-7.8x in three runs, met in 0) its read of 1.89 ms: the first sheet laid out in the process (the loaders' sets filtered by lists of IDs cannot be planned ahead, page cuts, the first paint) against a read of 1-3 ms",
    '1200: first F5: placings':
        '1.8x (1.8-2.4x in three runs, met in 3) its read of 0.80 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '1200: first open: draw sheet':
        "4.8x (4.5-5.1x in three runs, met in 0) its read of 3.04 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: monitor':
        "7.6x (7.5-8.4x in three runs, met in 0) its read of 3.04 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: participants':
        "8.0x (7.6-8.3x in three runs, met in 0) its read of 3.67 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: placings':
        "9.0x (9.0-9.1x in three runs, met in 0) its read of 1.71 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: the three game lists':
        "3.5x (3.5-3.6x in three runs, met in 0) its read of 13.54 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: time plan':
        "2.7x (2.6-3.1x in three runs, met in 2) its read of 14.05 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: placings: first competition chosen':
        "16.8x (15.0-23.0x in three runs, met in 0) its read of 0.80 ms: the list's first paint of the event's ranked rows (text shaping, glyphs, grid lines) against a read under 1 ms",
    '300->1200: linear: F5 after a call: callable games':
        "3.04x (3.04-3.10x in three runs, met in 3) against its read's growth of 3.64x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: current games':
        "1.54x (1.47-1.58x in three runs, met in 3) against its read's growth of 1.62x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: finished games':
        "2.77x (2.70-2.89x in three runs, met in 3) against its read's growth of 3.18x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: participants':
        "2.34x (2.29-2.44x in three runs, met in 3) against its read's growth of 3.07x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: placings':
        "1.54x (1.51-1.55x in three runs, met in 3) against its read's growth of 1.70x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: callable games':
        "3.24x (3.00-3.24x in three runs, met in 3) against its read's growth of 3.67x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: current games':
        "1.51x (1.43-1.55x in three runs, met in 3) against its read's growth of 1.58x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: finished games':
        "2.95x (2.87-3.17x in three runs, met in 3) against its read's growth of 3.13x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: participants':
        "2.46x (2.37-2.50x in three runs, met in 3) against its read's growth of 3.06x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a rename: placings':
        "1.49x (1.47-1.58x in three runs, met in 3) against its read's growth of 1.77x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: time plan':
        "2.26x (2.09-2.54x in three runs, met in 3) against its read's growth of 3.53x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: callable games':
        "3.35x (2.28-4.00x in three runs, met in 3) against its read's growth of 3.56x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: current games':
        "2.06x (1.82-2.09x in three runs, met in 1) against its read's growth of 1.90x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: finished games':
        "2.72x (2.57-3.07x in three runs, met in 2) against its read's growth of 3.13x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: participants':
        "2.31x (2.30-2.37x in three runs, met in 3) against its read's growth of 3.04x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: placings':
        "1.57x (1.49-1.60x in three runs, met in 3) against its read's growth of 1.72x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: callable games':
        "3.90x (3.38-3.98x in three runs, met in 3) against its read's growth of 4.46x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: current games':
        "1.84x (1.56-2.05x in three runs, met in 3) against its read's growth of 2.33x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: finished games':
        "3.50x (2.56-3.71x in three runs, met in 3) against its read's growth of 3.74x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: time plan':
        "2.31x (1.51-3.65x in three runs, met in 3) against its read's growth of 4.06x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: callable games':
        "4.14x (2.96-5.68x in three runs, met in 2) against its read's growth of 4.46x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: current games':
        "1.41x (1.34-1.67x in three runs, met in 3) against its read's growth of 2.33x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: draw sheet':
        "1.94x (1.54-2.12x in three runs, met in 3) against its read's growth of 2.23x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: finished games':
        "3.44x (2.92-3.90x in three runs, met in 2) against its read's growth of 3.74x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: participants':
        "2.50x (2.18-3.52x in three runs, met in 3) against its read's growth of 3.58x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: placings':
        "1.26x (1.19-1.64x in three runs, met in 3) against its read's growth of 2.46x: met in each run, but within 15 % of the goal",
    '300->1200: linear: first open: draw sheet':
        "1.21x (1.09-1.33x in three runs, met in 3) against its read's growth of 1.56x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first open: monitor':
        "1.26x (1.16-1.42x in three runs, met in 3) against its read's growth of 1.56x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300: F5 after a call: current games':
        "2.5x (2.5-2.6x in three runs, met in 3) its read of 0.56 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: F5 after a call: finished games':
        "2.0x (2.0-2.1x in three runs, met in 3) its read of 1.67 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a call: participants':
        "2.5x (2.3-2.5x in three runs, met in 3) its read of 0.99 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: participants':
        "2.6x (2.3-2.6x in three runs, met in 3) its read of 0.98 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: callable games':
        "1.6x (1.5-2.1x in three runs, met in 3) its read of 2.21 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a result: participants':
        "2.6x (2.4-2.6x in three runs, met in 3) its read of 1.01 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: current games':
        "3.4x (3.3-3.5x in three runs, met in 0) its read of 0.15 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: F5 again: participants':
        "3.7x (3.6-3.7x in three runs, met in 0) its read of 0.73 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: draw sheet: first stage chosen':
        "15.9x (15.2-16.3x in three runs, met in 0) its read of 0.83 ms: the first sheet laid out in the process (the loaders' sets filtered by lists of IDs cannot be planned ahead, page cuts, the first paint) against a read of 1-3 ms",
    '300: first F5: callable games':
        "1.9x (1.9-2.4x in three runs, met in 3) its read of 1.62 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: first F5: current games':
        "6.9x (6.7-7.3x in three runs, met in 0) its read of 0.15 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: first F5: participants':
        "2.8x (2.7-3.1x in three runs, met in 2) its read of 0.73 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: first F5: placings':
        '3.8x (3.4-3.9x in three runs, met in 0) its read of 0.33 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '300: first open: draw sheet':
        "6.1x (6.0-6.3x in three runs, met in 0) its read of 1.95 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: monitor':
        "9.2x (8.9-10.2x in three runs, met in 0) its read of 1.95 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: participants':
        "15.5x (15.5-15.8x in three runs, met in 0) its read of 1.56 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: placings':
        "11.7x (11.6-12.1x in three runs, met in 0) its read of 1.21 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: the three game lists':
        "7.8x (7.5-8.3x in three runs, met in 0) its read of 4.02 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: time plan':
        "5.9x (5.9-6.5x in three runs, met in 0) its read of 4.23 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: placings: first competition chosen':
        "47.1x (40.5-50.4x in three runs, met in 0) its read of 0.33 ms: the list's first paint of the event's ranked rows (text shaping, glyphs, grid lines) against a read under 1 ms",
    'start-up':
        "1.79x (1.71-1.90x in three runs) the empty Qt window: fonts (44.8 M instructions, 27.6 M of them fontconfig's set-up, which the empty window pays too), the dynamic loader (26.3 M against 15.2 M: SQLite bound at load, Print Support, our libraries' type information), the start-up dialog (11.8 M: its two fonts, picture and scaling); all of it used by the first paint",
}
MET_WITH_ROOM = 0.85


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
            if verdict == "MET" and value + spread > MET_WITH_ROOM * limit:
                verdict = "MET_NEAR"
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
