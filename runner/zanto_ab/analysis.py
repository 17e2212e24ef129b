"""From the database's rows to the answer: which blocks count, the rates per variant and the
paired comparisons against the first variant."""

import numpy as np

from . import stats

SIDES = ("l", "r")
MAX_ATTEMPTS = 2


class Blocks:
    """The games by block. A block is a seed's games: every variant on both sides. It counts
    only when all its games succeeded; one that failed twice leaves its block out for good."""

    def __init__(self, rows, variants):
        self.variants = list(variants)
        self.ok = {}
        self.failures = {}
        for row in rows:
            key = (row["block"], row["variant"], row["side"])
            if row["status"] == "ok":
                self.ok[key] = row
            else:
                self.failures[key] = self.failures.get(key, 0) + 1

    def keys(self, block):
        return [(block, variant, side) for variant in self.variants for side in SIDES]

    def complete(self, block):
        return all(key in self.ok for key in self.keys(block))

    def lost(self, block):
        return any(self.failures.get(key, 0) >= MAX_ATTEMPTS and key not in self.ok
                   for key in self.keys(block))

    def settled_complete(self):
        """The complete blocks, in order, up to the first block still open: the games that
        may be looked at without the answer depending on which games happened to end first."""
        done = []
        block = 0
        while self.complete(block) or self.lost(block):
            if self.complete(block):
                done.append(block)
            block += 1
        return done

    def goal_difference(self, block, variant, side):
        row = self.ok[(block, variant, side)]
        return row["score_ours"] - row["score_opponent"]


def _points(difference):
    return np.where(difference > 0, 3, np.where(difference == 0, 1, 0))


def analyse(rows, plan, level=0.95, blocks_used=None):
    variants = list(plan["variants"])
    table = Blocks(rows, variants)
    settled = table.settled_complete()
    if blocks_used is not None:
        settled = settled[:blocks_used]
    # goal differences: variant -> array (blocks, sides)
    gd = {v: np.array([[table.goal_difference(b, v, s) for s in SIDES] for b in settled],
                      dtype=float).reshape(len(settled), 2) for v in variants}
    report = {"blocks": len(settled), "variants": {}, "comparisons": [], "level": level}
    for variant in variants:
        games = gd[variant].ravel()
        count = len(games)
        entry = {"games": count}
        for name, mask in (("win", games > 0), ("draw", games == 0), ("loss", games < 0)):
            entry[name + "es" if name == "loss" else name + "s"] = int(mask.sum())
            entry[name + "_interval"] = list(stats.wilson(mask.sum(), count, level))
        block_means = gd[variant].mean(axis=1)
        mean, half = stats.mean_interval(block_means, level) if count else (np.nan, np.nan)
        entry["goal_difference"] = float(mean)
        entry["goal_difference_half"] = float(half)
        entry["points"] = float(_points(games).mean()) if count else float("nan")
        entry["distribution"] = {int(k): int(v) for k, v in
                                 zip(*np.unique(games.astype(int), return_counts=True))}
        report["variants"][variant] = entry
    baseline = variants[0]
    for variant in variants[1:]:
        goal = gd[variant].mean(axis=1) - gd[baseline].mean(axis=1)
        points = (_points(gd[variant]).mean(axis=1) - _points(gd[baseline]).mean(axis=1))
        comparison = {"variant": variant, "baseline": baseline, "blocks": len(settled),
                      "games": 4 * len(settled)}
        for name, values in (("goal_difference", goal), ("points", points)):
            if len(settled) >= 2:
                mean, half = stats.mean_interval(values, level)
            else:
                mean, half = (float(values.mean()) if len(values) else np.nan), np.nan
            comparison[name] = {"estimate": float(mean), "half": float(half)}
        if plan["stop"] is not None:
            comparison["sequential"] = _sequential(goal, points, plan["stop"])
            chosen = comparison["sequential"]
        else:
            chosen = comparison
        estimate = chosen["goal_difference"]["estimate"]
        half = chosen["goal_difference"]["half"]
        significant = bool(np.isfinite(half) and abs(estimate) > half)
        comparison["significant"] = significant
        comparison["sentence"] = stats.describe(variant, baseline, estimate, half,
                                                chosen["games"], significant, level=level)
        steps, running, running_half = stats.running_intervals(goal, level)
        comparison["running"] = {"blocks": steps.tolist(), "estimate": running.tolist(),
                                 "half": np.nan_to_num(running_half, nan=0.0).tolist()}
        report["comparisons"].append(comparison)
    return report


def _sequential(goal, points, stop):
    """The stopping rule's answer at its latest look (the repeated confidence interval)."""
    result = stats.sequential(goal, stop)
    look = int(result["look"][0])
    out = {"look": look, "looks": stop["looks"], "decided": bool(result["decided"][0]),
           "look_points": stats.look_points(stop["max_games"], stop["looks"])}
    if look < 0:
        out.update(blocks=0, games=0, goal_difference={"estimate": float("nan"),
                                                        "half": float("nan")},
                   points={"estimate": float("nan"), "half": float("nan")})
        return out
    blocks = int(result["blocks"][0])
    point_mean, point_half = stats.repeated_interval(points[:blocks], stop, look)
    out.update(blocks=blocks, games=4 * blocks,
               goal_difference={"estimate": float(result["estimate"][0]),
                                "half": float(result["half"][0])},
               points={"estimate": float(point_mean), "half": float(point_half)})
    return out


def stop_reached(report, plan):
    """Whether the stopping rule ended the run: every comparison decided at a look."""
    if plan["stop"] is None or not report["comparisons"]:
        return False
    return all(c["sequential"]["decided"] for c in report["comparisons"])
