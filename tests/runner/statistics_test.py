"""The statistics on synthetic results with a known truth, over thousands of simulated
experiments at once: the intervals cover the truth 95% ± 1.5% of the time, and a run of two
equal variants finds a difference in no more than 5% of experiments, also with the stopping
rule. The same functions answer a real run."""

import unittest

import numpy as np

from zanto_ab import stats

EXPERIMENTS = 4000
# The simulation's own error: a rate of 5% measured over EXPERIMENTS runs scatters by this
# much (2.6 standard errors, one chance in a hundred of a false alarm).
SCATTER = 2.6 * np.sqrt(0.05 * 0.95 / EXPERIMENTS)


def games(rng, experiments, blocks, *strengths):
    """Goal differences of each variant: (experiments, blocks, 2 sides). Each seed (block) has
    an opponent strength of its own that every variant meets, so the pairing matters."""
    opponent = np.broadcast_to(rng.gamma(4.0, 0.3, size=(experiments, blocks, 1)),
                               (experiments, blocks, 2))
    return [(rng.poisson(strength, size=(experiments, blocks, 2)) -
             rng.poisson(opponent)).astype(float) for strength in strengths]


def points(difference):
    return np.where(difference > 0, 3.0, np.where(difference == 0, 1.0, 0.0))


def true_points_difference(rng, a, b):
    first, second = games(rng, 1, 500_000, a, b)
    return points(second).mean() - points(first).mean()


class Coverage(unittest.TestCase):
    def setUp(self):
        self.rng = np.random.default_rng(20261217)

    def paired(self, a, b, blocks):
        return games(self.rng, EXPERIMENTS, blocks, a, b)

    def test_intervals_of_the_paired_difference_cover_the_truth(self):
        for a, b, blocks in ((1.2, 1.5, 100), (1.0, 1.0, 30), (1.4, 1.1, 200)):
            with self.subTest(a=a, b=b, blocks=blocks):
                first, second = self.paired(a, b, blocks)
                goal = second.mean(axis=2) - first.mean(axis=2)
                mean, half = stats.mean_interval(goal)
                covered = np.abs(mean - (b - a)) <= half
                self.assertAlmostEqual(covered.mean(), 0.95, delta=0.015)
                point = points(second).mean(axis=2) - points(first).mean(axis=2)
                mean, half = stats.mean_interval(point)
                truth = true_points_difference(self.rng, a, b)
                covered = np.abs(mean - truth) <= half
                self.assertAlmostEqual(covered.mean(), 0.95, delta=0.015)

    def test_win_rate_intervals_cover_the_truth(self):
        # Wilson's interval, per variant: one variant's games against a fixed opponent.
        for p, n in ((0.45, 400), (0.2, 120), (0.3, 800)):
            with self.subTest(p=p, n=n):
                low, high = stats.wilson(self.rng.binomial(n, p, size=EXPERIMENTS), n)
                self.assertAlmostEqual(((low <= p) & (p <= high)).mean(), 0.95, delta=0.015)

    def test_wilson_agrees_with_scipy(self):
        from scipy.stats import binomtest
        for k, n in ((0, 10), (3, 10), (10, 10), (123, 400)):
            expected = binomtest(k, n).proportion_ci(0.95, method="wilson")
            self.assertEqual(len(stats.wilson(k, n)), 2)
            self.assertAlmostEqual(stats.wilson(k, n)[0], expected.low, places=9)
            self.assertAlmostEqual(stats.wilson(k, n)[1], expected.high, places=9)

    def test_equal_variants_rarely_show_a_difference(self):
        first, second = self.paired(1.3, 1.3, 200)
        goal = second.mean(axis=2) - first.mean(axis=2)
        mean, half = stats.mean_interval(goal)
        self.assertLessEqual((np.abs(mean) > half).mean(), 0.05 + SCATTER)
        self.assertGreater((np.abs(mean) > half).mean(), 0.03)  # the test is not blind
        for boundary in ("obrien-fleming", "pocock"):
            with self.subTest(boundary=boundary):
                stop = {"max_games": 200, "looks": 5, "width": 0.3, "level": 0.95,
                        "boundary": boundary}
                result = stats.sequential(goal, stop)
                self.assertTrue(result["decided"].all())
                self.assertLessEqual(result["significant"].mean(), 0.05 + SCATTER)
                # Looking five times at the plain interval instead would flag far more often.
                naive = np.zeros(EXPERIMENTS, dtype=bool)
                for blocks in stats.look_points(200, 5):
                    m, h = stats.mean_interval(goal[:, :blocks])
                    naive |= np.abs(m) > h
                self.assertGreater(naive.mean(), 0.08)

    def test_the_stopping_rule_stops_early_on_a_clear_difference_and_still_covers(self):
        first, second = self.paired(1.0, 1.6, 200)
        goal = second.mean(axis=2) - first.mean(axis=2)
        stop = {"max_games": 200, "looks": 5, "width": None, "level": 0.95,
                "boundary": "obrien-fleming"}
        result = stats.sequential(goal, stop)
        self.assertGreater(result["significant"].mean(), 0.99)
        self.assertLess(result["blocks"].mean(), 120)
        covered = np.abs(result["estimate"] - 0.6) <= result["half"]
        self.assertGreaterEqual(covered.mean(), 0.95 - 0.015)

    def test_the_width_rule_stops_once_the_interval_is_narrow(self):
        first, second = self.paired(1.3, 1.3, 400)
        goal = second.mean(axis=2) - first.mean(axis=2)
        stop = {"max_games": 400, "looks": 8, "width": 0.5, "level": 0.95,
                "boundary": "pocock"}
        result = stats.sequential(goal, stop)
        stopped_narrow = ~result["significant"] & (result["blocks"] < 400)
        self.assertGreater(stopped_narrow.mean(), 0.5)
        self.assertTrue((2 * result["half"][stopped_narrow] < 0.5).all())


class Boundaries(unittest.TestCase):
    def test_the_published_constants(self):
        # Pocock's and O'Brien-Fleming's critical values for a 5% two-sided level.
        for shape, looks, last in (("pocock", 2, 2.178), ("pocock", 5, 2.413),
                                   ("pocock", 10, 2.555), ("obrien-fleming", 2, 1.977),
                                   ("obrien-fleming", 5, 2.040), ("obrien-fleming", 10, 2.087)):
            with self.subTest(shape=shape, looks=looks):
                self.assertAlmostEqual(stats.boundaries(looks, 0.05, shape)[-1], last, delta=0.01)
        self.assertAlmostEqual(stats.boundaries(1)[0], 1.960, places=3)

    def test_one_experiment_answers_like_many(self):
        rng = np.random.default_rng(3)
        goal = rng.normal(0.2, 1.0, size=(5, 60))
        stop = {"max_games": 60, "looks": 3, "width": None, "level": 0.95,
                "boundary": "obrien-fleming"}
        many = stats.sequential(goal, stop)
        for index in range(5):
            one = stats.sequential(goal[index], stop)
            self.assertEqual(one["blocks"][0], many["blocks"][index])
            self.assertAlmostEqual(one["half"][0], many["half"][index])

    def test_sentences(self):
        self.assertEqual(stats.describe("B", "A", 0.3149, 0.1211, 400, True),
                         "B scores 0.31 ± 0.12 goals more per game than A; significant at 95%")
        self.assertEqual(stats.describe("B", "A", -0.5, 0.2, 400, True),
                         "B scores 0.50 ± 0.20 goals fewer per game than A; significant at 95%")
        self.assertEqual(stats.describe("B", "A", 0.05, 0.12, 400, False),
                         "no difference found in 400 games")


if __name__ == "__main__":
    unittest.main()
