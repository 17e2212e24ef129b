#!/usr/bin/python3
"""The match runner's statistics over many simulated experiments with a known truth (the
figures behind tests/runner/statistics_test.py, with more experiments): coverage of the 95%
intervals, and how often two equal variants are declared different, with and without the
stopping rule. Usage: PYTHONPATH=runner bench/runner_statistics.py [EXPERIMENTS]"""

import sys

import numpy as np

from zanto_ab import stats

experiments = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
rng = np.random.default_rng(1)


def games(blocks, *strengths):
    opponent = np.broadcast_to(rng.gamma(4.0, 0.3, size=(experiments, blocks, 1)),
                               (experiments, blocks, 2))
    return [(rng.poisson(s, size=(experiments, blocks, 2)) - rng.poisson(opponent)).astype(float)
            for s in strengths]


def points(d):
    return np.where(d > 0, 3.0, np.where(d == 0, 1.0, 0.0))


def rate(flags):
    p = flags.mean()
    return f"{100 * p:.2f}% ± {100 * 1.96 * np.sqrt(p * (1 - p) / len(flags)):.2f}%"


print(f"{experiments} experiments each; blocks = seeds, 4 games per block")
for a, b, blocks in ((1.2, 1.5, 100), (1.0, 1.0, 30), (1.4, 1.1, 200)):
    first, second = games(blocks, a, b)
    goal = second.mean(axis=2) - first.mean(axis=2)
    mean, half = stats.mean_interval(goal)
    print(f"coverage, goal difference, {blocks} blocks, truth {b - a:+.2f}: "
          f"{rate(np.abs(mean - (b - a)) <= half)}")
    big_a, big_b = [(rng.poisson(s, size=2_000_000) -
                     rng.poisson(rng.gamma(4.0, 0.3, size=2_000_000))).astype(float)
                    for s in (a, b)]
    truth = points(big_b).mean() - points(big_a).mean()
    point = points(second).mean(axis=2) - points(first).mean(axis=2)
    mean, half = stats.mean_interval(point)
    print(f"coverage, points, {blocks} blocks, truth {truth:+.3f}: "
          f"{rate(np.abs(mean - truth) <= half)}")

first, second = games(200, 1.3, 1.3)
goal = second.mean(axis=2) - first.mean(axis=2)
mean, half = stats.mean_interval(goal)
print(f"equal variants, 200 blocks, one look: difference found in {rate(np.abs(mean) > half)}")
naive = np.zeros(experiments, dtype=bool)
for blocks in stats.look_points(200, 5):
    m, h = stats.mean_interval(goal[:, :blocks])
    naive |= np.abs(m) > h
print(f"equal variants, plain interval looked at 5 times: {rate(naive)}")
for boundary in ("obrien-fleming", "pocock"):
    for width in (None, 0.3):
        stop = {"max_games": 200, "looks": 5, "width": width, "level": 0.95,
                "boundary": boundary}
        result = stats.sequential(goal, stop)
        print(f"equal variants, stopping rule {boundary}, 5 looks, width {width}: difference "
              f"found in {rate(result['significant'])}, mean blocks {result['blocks'].mean():.0f}")
first, second = games(200, 1.0, 1.3)
goal = second.mean(axis=2) - first.mean(axis=2)
for boundary in ("obrien-fleming", "pocock"):
    stop = {"max_games": 200, "looks": 5, "width": None, "level": 0.95, "boundary": boundary}
    result = stats.sequential(goal, stop)
    print(f"truth +0.30, stopping rule {boundary}: found in {rate(result['significant'])}, "
          f"mean blocks {result['blocks'].mean():.0f}, repeated interval covers the truth in "
          f"{rate(np.abs(result['estimate'] - 0.3) <= result['half'])}")
