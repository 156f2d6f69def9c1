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
# build with these ARGS at load 1-7 on 8 cores, 2026-12-16 evening, with their range and how many of
# the three met the goal; a growth goal's figure against its plain read's growth) and what stands in
# the way. A goal stays listed until it is met with room (its ratio plus its spread below
# MET_WITH_ROOM x its limit): the test tells then to take it out, and fails when a goal not listed is
# missed beyond the spread in two runs. At these sizes a view's fixed costs weigh more than at 1,500
# players (docs/BENCHMARKS.md).
KNOWN_MISSED = {
    '1200: F5 after a call: callable games':
        "2.1x (2.0-2.7x in three runs, met in 3) its read of 9.35 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a call: current games':
        "5.4x (2.2-5.4x in three runs, met in 1) its read of 1.22 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '1200: F5 after a call: draw sheet':
        "1.9x (1.8-1.9x in three runs, met in 3) its read of 3.19 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a call: finished games':
        "2.0x (1.9-2.2x in three runs, met in 3) its read of 6.53 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a call: participants':
        "2.2x (1.7-3.5x in three runs, met in 2) its read of 3.58 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: F5 after a call: placings':
        '10.1x (8.6-10.8x in three runs, met in 0) its read of 2.26 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '1200: F5 after a rename: callable games':
        "1.9x (1.6-2.4x in three runs, met in 3) its read of 10.37 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a rename: current games':
        "1.8x (1.6-2.5x in three runs, met in 3) its read of 1.29 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '1200: F5 after a rename: draw sheet':
        "1.6x (1.4-2.1x in three runs, met in 3) its read of 3.51 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a rename: finished games':
        "2.5x (1.7-2.6x in three runs, met in 3) its read of 6.91 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a rename: participants':
        "2.5x (2.4-2.6x in three runs, met in 3) its read of 4.70 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a rename: placings':
        '11.8x (8.6-12.1x in three runs, met in 0) its read of 1.89 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '1200: F5 after a result: callable games':
        "1.9x (1.7-2.3x in three runs, met in 3) its read of 12.78 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a result: current games':
        "6.0x (4.0-6.3x in three runs, met in 0) its read of 1.71 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '1200: F5 after a result: draw sheet':
        "2.3x (2.1-2.3x in three runs, met in 3) its read of 3.20 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a result: finished games':
        "2.5x (1.8-2.9x in three runs, met in 3) its read of 6.61 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 after a result: participants':
        "2.7x (2.1-3.9x in three runs, met in 2) its read of 4.11 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: F5 after a result: placings':
        '8.7x (7.6-12.6x in three runs, met in 0) its read of 2.13 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '1200: F5 again: callable games':
        "2.6x (1.8-2.9x in three runs, met in 3) its read of 8.31 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: F5 again: current games':
        "8.0x (2.9-15.6x in three runs, met in 1) its read of 0.40 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '1200: F5 again: finished games':
        "2.9x (1.3-3.7x in three runs, met in 2) its read of 5.67 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: F5 again: participants':
        "2.2x (1.8-2.4x in three runs, met in 3) its read of 3.53 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: draw sheet: first stage chosen':
        "8.8x (7.9-9.8x in three runs, met in 0) its read of 2.18 ms: the first sheet laid out in the process (fonts at the sheet's sizes, page cuts; the loaders' sets filtered by lists of IDs cannot be planned ahead) against a read of 1-3 ms",
    '1200: first F5: callable games':
        "1.7x (1.5-2.1x in three runs, met in 3) its read of 8.31 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: first F5: current games':
        "4.6x (3.0-5.5x in three runs, met in 1) its read of 0.40 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '1200: first F5: finished games':
        "2.0x (1.9-2.3x in three runs, met in 3) its read of 5.67 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: first F5: participants':
        "1.5x (1.4-2.2x in three runs, met in 3) its read of 3.53 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '1200: first F5: placings':
        '5.7x (4.4-6.8x in three runs, met in 0) its read of 0.87 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '1200: first open: draw sheet':
        "5.9x (5.6-6.4x in three runs, met in 0) its read of 2.83 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '1200: first open: monitor':
        "14.5x (12.4-15.2x in three runs, met in 0) its read of 2.83 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '1200: first open: participants':
        "9.5x (7.8-9.9x in three runs, met in 0) its read of 3.90 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '1200: first open: placings':
        "14.5x (13.1-17.0x in three runs, met in 0) its read of 1.38 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '1200: first open: the three game lists':
        "4.4x (3.1-5.4x in three runs, met in 0) its read of 15.84 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '1200: first open: time plan':
        "2.6x (2.5-2.9x in three runs, met in 3) its read of 17.57 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '1200: placings: first competition chosen':
        "20.0x (17.4-21.7x in three runs, met in 0) its read of 0.87 ms: the event's ranked rows made and shown the first time in the process and the stages' mend check (`FinalStagesToMend`, a quarter of the placings' open) against a read under 1 ms",
    '300->1200: linear: F5 after a call: callable games':
        "2.77x (2.24-6.44x in three runs, met in 2) against its read's growth of 3.41x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: current games':
        "4.20x (1.79-4.85x in three runs, met in 0) against its read's growth of 1.45x: the table-marks check beside the current games' read scans every game for those at tables (no index on the table columns): it grows with the games, the pane's read with the tables",
    '300->1200: linear: F5 after a call: draw sheet':
        "2.04x (1.59-2.15x in three runs, met in 1) against its read's growth of 1.61x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: finished games':
        "1.61x (1.16-3.71x in three runs, met in 2) against its read's growth of 3.19x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: participants':
        "0.98x (0.78-4.11x in three runs, met in 2) against its read's growth of 2.64x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: placings':
        "1.48x (1.12-1.54x in three runs, met in 3) against its read's growth of 1.78x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a call: time plan':
        "2.96x (1.32-3.38x in three runs, met in 3) against its read's growth of 3.81x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a rename: callable games':
        "5.70x (1.78-6.59x in three runs, met in 1) against its read's growth of 4.03x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: current games':
        "2.04x (1.29-2.04x in three runs, met in 1) against its read's growth of 1.37x: the table-marks check beside the current games' read scans every game for those at tables (no index on the table columns): it grows with the games, the pane's read with the tables",
    '300->1200: linear: F5 after a rename: draw sheet':
        "2.33x (1.28-2.35x in three runs, met in 2) against its read's growth of 1.94x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: finished games':
        "4.40x (1.72-4.43x in three runs, met in 1) against its read's growth of 3.27x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: participants':
        "1.74x (0.84-3.83x in three runs, met in 3) against its read's growth of 4.12x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a rename: placings':
        "1.31x (1.21-1.48x in three runs, met in 3) against its read's growth of 1.91x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a rename: time plan':
        "2.42x (1.31-2.79x in three runs, met in 3) against its read's growth of 3.91x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a result: callable games':
        "3.57x (2.32-6.50x in three runs, met in 1) against its read's growth of 3.48x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: current games':
        "6.12x (6.09-9.49x in three runs, met in 0) against its read's growth of 2.34x: the table-marks check beside the current games' read scans every game for those at tables (no index on the table columns): it grows with the games, the pane's read with the tables",
    '300->1200: linear: F5 after a result: draw sheet':
        "2.09x (1.68-2.15x in three runs, met in 2) against its read's growth of 1.86x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: finished games':
        "1.68x (1.39-3.14x in three runs, met in 3) against its read's growth of 2.69x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a result: participants':
        "1.72x (1.27-3.07x in three runs, met in 3) against its read's growth of 3.23x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a result: placings':
        "1.20x (0.97-1.84x in three runs, met in 3) against its read's growth of 1.94x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 after a result: time plan':
        "1.75x (1.21-3.24x in three runs, met in 3) against its read's growth of 4.51x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 again: callable games':
        "4.90x (2.46-5.12x in three runs, met in 1) against its read's growth of 4.48x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: current games':
        "8.02x (1.64-9.30x in three runs, met in 1) against its read's growth of 1.88x: the table-marks check beside the current games' read scans every game for those at tables (no index on the table columns): it grows with the games, the pane's read with the tables",
    '300->1200: linear: F5 again: draw sheet':
        "1.97x (1.66-2.83x in three runs, met in 2) against its read's growth of 2.08x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: finished games':
        "5.52x (1.40-6.54x in three runs, met in 1) against its read's growth of 3.67x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: participants':
        "1.36x (0.80-2.82x in three runs, met in 3) against its read's growth of 3.76x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 again: placings':
        "1.91x (0.63-1.96x in three runs, met in 3) against its read's growth of 2.29x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: F5 again: time plan':
        "1.29x (0.97-6.80x in three runs, met in 2) against its read's growth of 3.78x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: draw sheet: first stage chosen':
        "1.17x (0.97-1.54x in three runs, met in 3) against its read's growth of 2.08x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first F5: callable games':
        "2.80x (2.73-3.98x in three runs, met in 3) against its read's growth of 4.48x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first F5: current games':
        "1.53x (1.14-1.65x in three runs, met in 3) against its read's growth of 1.88x: the table-marks check beside the current games' read scans every game for those at tables (no index on the table columns): it grows with the games, the pane's read with the tables",
    '300->1200: linear: first F5: draw sheet':
        "1.68x (1.42-2.43x in three runs, met in 3) against its read's growth of 2.08x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first F5: finished games':
        "3.23x (2.86-3.51x in three runs, met in 3) against its read's growth of 3.67x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first F5: participants':
        "1.83x (0.63-2.60x in three runs, met in 3) against its read's growth of 3.76x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first F5: placings':
        "1.72x (1.10-1.74x in three runs, met in 3) against its read's growth of 2.29x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first F5: time plan':
        "3.38x (1.29-3.39x in three runs, met in 3) against its read's growth of 3.78x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first open: draw sheet':
        "0.92x (0.87-1.15x in three runs, met in 3) against its read's growth of 1.54x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first open: monitor':
        "1.36x (1.29-1.44x in three runs, met in 3) against its read's growth of 1.54x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300->1200: linear: first open: the three game lists':
        "1.79x (1.43-2.07x in three runs, met in 3) against its read's growth of 3.51x: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300: F5 after a call: callable games':
        "2.9x (1.6-3.3x in three runs, met in 2) its read of 2.75 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a call: current games':
        "1.8x (1.6-1.9x in three runs, met in 3) its read of 0.88 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '300: F5 after a call: finished games':
        "3.8x (2.0-4.0x in three runs, met in 1) its read of 2.05 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a call: participants':
        "5.7x (2.2-6.7x in three runs, met in 1) its read of 1.40 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a call: placings':
        '12.9x (11.7-13.4x in three runs, met in 0) its read of 1.27 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '300: F5 after a call: time plan':
        "2.2x (2.1-3.6x in three runs, met in 2) its read of 4.65 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: callable games':
        "1.5x (1.5-3.2x in three runs, met in 2) its read of 2.82 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: draw sheet':
        "1.7x (1.7-1.9x in three runs, met in 3) its read of 1.65 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300: F5 after a rename: finished games':
        "1.9x (1.5-3.3x in three runs, met in 2) its read of 2.44 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: participants':
        "5.1x (2.7-6.9x in three runs, met in 1) its read of 1.20 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: placings':
        '15.3x (12.6-16.4x in three runs, met in 0) its read of 1.10 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '300: F5 after a rename: time plan':
        "2.2x (2.0-3.8x in three runs, met in 2) its read of 5.20 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: callable games':
        "1.6x (1.5-2.5x in three runs, met in 3) its read of 3.70 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300: F5 after a result: draw sheet':
        "2.1x (1.8-2.2x in three runs, met in 3) its read of 1.72 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300: F5 after a result: finished games':
        "4.7x (2.1-4.7x in three runs, met in 1) its read of 2.26 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: participants':
        "3.5x (3.2-7.3x in three runs, met in 0) its read of 1.28 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: placings':
        '14.5x (13.2-15.4x in three runs, met in 0) its read of 1.10 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '300: F5 after a result: time plan':
        "4.2x (2.8-4.4x in three runs, met in 1) its read of 4.58 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: callable games':
        "2.5x (1.7-4.3x in three runs, met in 2) its read of 2.01 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: current games':
        "3.2x (3.2-3.4x in three runs, met in 0) its read of 0.20 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '300: F5 again: finished games':
        "2.1x (1.4-4.7x in three runs, met in 2) its read of 1.61 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: participants':
        "7.1x (3.0-8.2x in three runs, met in 1) its read of 0.89 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: placings':
        '1.2x (1.0-1.8x in three runs, met in 3) its read of 0.36 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '300: F5 again: time plan':
        "1.9x (0.7-3.4x in three runs, met in 2) its read of 3.92 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: draw sheet: first stage chosen':
        "15.9x (12.5-18.8x in three runs, met in 0) its read of 1.05 ms: the first sheet laid out in the process (fonts at the sheet's sizes, page cuts; the loaders' sets filtered by lists of IDs cannot be planned ahead) against a read of 1-3 ms",
    '300: first F5: callable games':
        "2.4x (2.0-3.2x in three runs, met in 2) its read of 2.01 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: first F5: current games':
        "6.6x (6.1-7.6x in three runs, met in 0) its read of 0.20 ms: the table-marks check scans every game for those at tables (no index on the table columns) beside the current games' read of a few dozen rows under 2 ms",
    '300: first F5: finished games':
        "2.4x (1.9-2.9x in three runs, met in 3) its read of 1.61 ms: met in each run, but not with room (the ratio plus its spread above 85 % of the goal)",
    '300: first F5: participants':
        "3.2x (2.6-10.3x in three runs, met in 1) its read of 0.89 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: first F5: placings':
        '8.7x (7.4-11.8x in three runs, met in 0) its read of 0.36 ms: F5 in the placings is the recompute-standings command: it computes the standings and compares them with the stored ones before it reads its rows (up to date: it writes nothing); the check costs several times the read of 1-2 ms',
    '300: first F5: time plan':
        "1.9x (1.3-3.6x in three runs, met in 2) its read of 3.92 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: first open: draw sheet':
        "9.0x (8.7-11.3x in three runs, met in 0) its read of 1.82 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '300: first open: monitor':
        "17.0x (13.3-18.1x in three runs, met in 0) its read of 1.82 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '300: first open: participants':
        "19.0x (18.1-29.3x in three runs, met in 0) its read of 1.41 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '300: first open: placings':
        "22.9x (20.2-24.8x in three runs, met in 0) its read of 1.01 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '300: first open: the three game lists':
        "9.1x (7.0-9.9x in three runs, met in 0) its read of 4.50 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '300: first open: time plan':
        "7.5x (7.0-8.5x in three runs, met in 0) its read of 4.80 ms: the first open in a fresh process, after the idle warm-up, still pays what the warm-up does not take: the view's widgets, style polish, its frame's menus and icons, fonts at the view's sizes (the monitor's are scaled to its screen), sets filtered by lists of IDs that cannot be planned ahead; at these sizes they outweigh a read of a few ms",
    '300: placings: first competition chosen':
        "44.8x (42.0-54.3x in three runs, met in 0) its read of 0.36 ms: the event's ranked rows made and shown the first time in the process and the stages' mend check (`FinalStagesToMend`, a quarter of the placings' open) against a read under 1 ms",
    'start-up':
        "1.91x (1.85-2.02x in three runs) the empty Qt window: fonts (fontconfig and the font database: about 17 M instructions of ours beyond the empty window's), the start-up dialog's picture and fonts (13.6 M), the loader's relocations of the widget classes (17,000 against the empty window's 10,700); all of it is drawn or used by the first paint",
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
