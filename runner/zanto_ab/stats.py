"""The statistics: intervals for win, draw and loss rates, the paired difference between two
variants over blocks of games played with the same seed on both sides, and the stopping rule.

Every function that judges a difference takes arrays whose last axis runs over the blocks, so
the same code answers one run and, in the tests, thousands of simulated experiments at once."""

import functools

import numpy as np
from scipy import optimize, stats

POINTS = {"win": 3, "draw": 1, "loss": 0}


def wilson(successes, trials, level=0.95):
    """The Wilson score interval of a proportion (scipy's binomtest gives the same, one call
    at a time; this takes arrays)."""
    successes = np.asarray(successes, dtype=float)
    trials = np.asarray(trials, dtype=float)
    z = stats.norm.isf((1 - level) / 2)
    with np.errstate(invalid="ignore", divide="ignore"):
        p = successes / trials
        centre = (p + z * z / (2 * trials)) / (1 + z * z / trials)
        spread = z / (1 + z * z / trials) * np.sqrt(p * (1 - p) / trials +
                                                    z * z / (4 * trials * trials))
    low, high = np.clip(centre - spread, 0, 1), np.clip(centre + spread, 0, 1)
    if low.ndim == 0:
        return (float(low), float(high))
    return low, high


def mean_interval(values, level=0.95):
    """Mean and half width of the Student t interval along the last axis. Identical values
    give a half width of 0."""
    values = np.asarray(values, dtype=float)
    n = values.shape[-1]
    mean = values.mean(axis=-1)
    if n < 2:
        return mean, np.full_like(mean, np.nan)
    sd = values.std(axis=-1, ddof=1)
    return mean, stats.t.ppf(0.5 + level / 2, n - 1) * sd / np.sqrt(n)


def running_intervals(values, level=0.95, first=2):
    """Mean and half width after each of the first n blocks, n from first up (one look each,
    at a fixed level: for the picture, not for deciding)."""
    values = np.asarray(values, dtype=float)
    n = np.arange(1, values.shape[-1] + 1)
    total = np.cumsum(values, axis=-1)
    squares = np.cumsum(values * values, axis=-1)
    mean = total / n
    with np.errstate(invalid="ignore", divide="ignore"):
        variance = np.maximum(squares - n * mean * mean, 0) / (n - 1)
        half = stats.t.ppf(0.5 + level / 2, n - 1) * np.sqrt(variance / n)
    return n[first - 1:], mean[..., first - 1:], half[..., first - 1:]


def _no_crossing(bounds, fractions):
    """P(|S(t_k)| < bounds[k] at every look) for a standard Brownian motion S, worked out on
    a grid by carrying the density of S from look to look inside the bounds."""
    step = min(0.01, np.sqrt(np.min(np.diff(np.concatenate(([0.0], fractions))))) / 20)
    top = max(bounds)
    grid = np.arange(-top, top + step / 2, step)
    density = stats.norm.pdf(grid, scale=np.sqrt(fractions[0])) * (np.abs(grid) < bounds[0])
    for k in range(1, len(bounds)):
        spread = np.sqrt(fractions[k] - fractions[k - 1])
        reach = np.arange(-int(8 * spread / step) - 1, int(8 * spread / step) + 2) * step
        kernel = stats.norm.pdf(reach, scale=spread) * step
        density = np.convolve(density, kernel, mode="same") if len(kernel) <= len(grid) else (
            np.convolve(density, kernel, mode="full")[len(kernel) // 2:][:len(grid)])
        density *= np.abs(grid) < bounds[k]
    return float(density.sum() * step)


@functools.lru_cache(maxsize=32)
def _boundaries(looks, alpha, shape):
    return tuple(boundaries_uncached(looks, alpha, shape))


def boundaries(looks, alpha=0.05, shape="obrien-fleming"):
    return np.array(_boundaries(int(looks), float(alpha), shape))


def boundaries_uncached(looks, alpha=0.05, shape="obrien-fleming"):
    """Critical values of |Z| at equally spaced looks whose chance of any crossing under no
    difference is alpha: O'Brien-Fleming's shrink as the games add up, Pocock's stay equal."""
    fractions = np.arange(1, looks + 1) / looks
    if looks == 1:
        return np.array([stats.norm.isf(alpha / 2)])

    def critical(constant):
        return constant / np.sqrt(fractions) if shape == "obrien-fleming" else (
            np.full(looks, constant))

    def excess(constant):
        return 1 - _no_crossing(critical(constant) * np.sqrt(fractions), fractions) - alpha

    return critical(optimize.brentq(excess, 1.0, 6.0, xtol=1e-6))


def look_points(max_blocks, looks):
    return [int(round(max_blocks * (k + 1) / looks)) for k in range(looks)]


def t_critical(z_critical, blocks):
    """The z boundary as a t boundary of the same nominal level at a look with that many
    blocks, since the spread is estimated from the games themselves."""
    return stats.t.isf(stats.norm.sf(z_critical), blocks - 1)


def sequential(differences, stop):
    """The stopping rule over blocks of paired differences (last axis): at each look the
    repeated confidence interval is mean ± t boundary × standard error; the run stops at the
    first look whose interval excludes 0 or is narrower than the width, else at the last.
    Returns per experiment the look it stopped at, the blocks used, the estimate, the half
    width and whether a difference was found."""
    differences = np.asarray(differences, dtype=float)
    if differences.ndim == 1:
        differences = differences[np.newaxis, :]
    experiments = differences.shape[0]
    points = look_points(stop["max_games"], stop["looks"])
    critical = boundaries(stop["looks"], 1 - stop["level"], stop["boundary"])
    available = differences.shape[1]
    decided = np.zeros(experiments, dtype=bool)
    result = {"look": np.full(experiments, -1), "blocks": np.zeros(experiments, dtype=int),
              "estimate": np.full(experiments, np.nan), "half": np.full(experiments, np.nan),
              "significant": np.zeros(experiments, dtype=bool)}
    for look, blocks in enumerate(points):
        if blocks > available or blocks < 2:
            break
        sample = differences[:, :blocks]
        mean = sample.mean(axis=1)
        half = t_critical(critical[look], blocks) * sample.std(axis=1, ddof=1) / np.sqrt(blocks)
        significant = np.abs(mean) > half
        narrow = 2 * half < stop["width"] if stop["width"] is not None else np.zeros_like(
            significant)
        last = look == len(points) - 1
        stops = ~decided & (significant | narrow | last)
        reached = ~decided
        for key, value in (("look", look), ("blocks", blocks), ("estimate", mean),
                           ("half", half), ("significant", significant)):
            result[key] = np.where(reached, value, result[key])
        decided |= stops
    result["decided"] = decided
    return result


def repeated_interval(values, stop, look):
    """Mean and half width of the repeated confidence interval at a look."""
    values = np.asarray(values, dtype=float)
    blocks = values.shape[-1]
    critical = boundaries(stop["looks"], 1 - stop["level"], stop["boundary"])[look]
    half = t_critical(critical, blocks) * values.std(axis=-1, ddof=1) / np.sqrt(blocks)
    return values.mean(axis=-1), half


def describe(variant, baseline, estimate, half, games, significant, unit="goals", level=0.95):
    """The plain sentence."""
    percent = f"{level * 100:g}%"
    if not significant:
        return f"no difference found in {games} games"
    direction = "more" if estimate > 0 else "fewer"
    return (f"{variant} scores {abs(estimate):.2f} ± {half:.2f} {unit} {direction} per game "
            f"than {baseline}; significant at {percent}")
