"""Whole runs of zanto_ab against the fake server: what is counted, what is retried, what is
resumed, and how a bad plan or a broken command stops the run with one line."""

import json
import os
import signal
import sqlite3
import subprocess
import time
import unittest

import runner_support as support


def rows(out):
    db = sqlite3.connect(os.path.join(out, "results.sqlite"))
    db.row_factory = sqlite3.Row
    try:
        return [dict(r) for r in db.execute("SELECT * FROM games ORDER BY id")]
    finally:
        db.close()


def report(out):
    with open(os.path.join(out, "report.json")) as file:
        return json.load(file)


class Runs(unittest.TestCase):
    def setUp(self):
        self.folder = support.temporary_folder(self)
        self.out = os.path.join(self.folder, "out")

    def plan(self, text, name="plan.toml"):
        return support.write(self.folder, name, text)

    def test_counts_retries_and_resumes(self):
        # B's coach adds a goal to every game; seed 2's games fail every time, seed 3's fail
        # their first try.
        markers = os.path.join(self.folder, "markers")
        os.mkdir(markers)
        server = support.fake_server(f"--fail_seed 2 --fail_once {markers} --fail_once_seed 3")
        plan = self.plan(support.fake_plan(games=2, server=server))
        status, output, error = support.run_ab(plan, "--jobs", "2", "--out", self.out)
        self.assertEqual(status, 0, error)
        games = rows(self.out)
        ok = [g for g in games if g["status"] == "ok"]
        failed = [g for g in games if g["status"] == "failed"]
        # Blocks 0 and 2 (seeds 1 and 3) count; block 1 (seed 2) failed twice in each game.
        self.assertEqual(sorted({(g["block"], g["seed"]) for g in ok}), [(0, 1), (2, 3)])
        self.assertEqual(len(ok), 8)
        # Seed 2's A games failed twice, which lost the block: its B games need not be played.
        self.assertEqual(sorted((g["variant"], g["side"], g["attempt"]) for g in failed
                                if g["block"] == 1 and g["variant"] == "A"),
                         [("A", "l", 1), ("A", "l", 2), ("A", "r", 1), ("A", "r", 2)])
        self.assertEqual(len([g for g in failed if g["block"] == 2]), 4)
        self.assertEqual([g["attempt"] for g in ok if g["block"] == 2], [2] * 4)
        self.assertEqual([g["attempt"] for g in ok if g["block"] == 0], [1] * 4)
        for g in ok:
            difference = g["score_ours"] - g["score_opponent"]
            self.assertEqual(g["winner"], "ours" if difference > 0 else
                             "opponent" if difference < 0 else "draw")
            self.assertEqual(json.loads(g["exits"])["server"], 0)
        for g in failed:
            self.assertTrue(os.path.isdir(g["log_dir"]), g["log_dir"])
            self.assertIn("the server exited with status 1", g["reason"])
        result = report(self.out)
        self.assertEqual(result["blocks"], 2)
        self.assertEqual(result["games_failed"], len(failed))
        comparison = result["comparisons"][0]
        self.assertEqual(comparison["goal_difference"], {"estimate": 1.0, "half": 0.0})
        self.assertTrue(comparison["significant"])
        self.assertIn("B scores 1.00 ± 0.00 goals more per game than A; significant at 95%",
                      output)
        self.assertEqual(result["variants"]["A"]["games"], 4)
        # Seed 1 ends 1-0, seed 3 0-1 (left-right): A wins on one side and loses on the other;
        # B's extra goal makes each loss a draw.
        self.assertEqual([result["variants"]["A"][k] for k in ("wins", "draws", "losses")],
                         [2, 0, 2])
        self.assertEqual([result["variants"]["B"][k] for k in ("wins", "draws", "losses")],
                         [2, 2, 0])
        self.assertEqual(result["comparisons"][0]["points"], {"estimate": 0.5, "half": 0.0})

        # More games of the same plan: only the new block is played.
        plan = self.plan(support.fake_plan(games=3, server=server))
        status, output, error = support.run_ab(plan, "--out", self.out, "--quiet", "--jobs", "2")
        self.assertEqual(status, 0, error)
        later = rows(self.out)
        self.assertEqual(later[:len(games)], games)
        self.assertEqual(sorted({g["block"] for g in later[len(games):]}), [3])
        self.assertEqual(report(self.out)["blocks"], 3)

        # Another plan in the same folder: one line, nothing played.
        other = self.plan(support.fake_plan(games=3, server=server, variants={"A": 0, "C": 2}))
        status, output, error = support.run_ab(other, "--out", self.out)
        self.assertEqual(status, 2)
        self.assertRegex(error, r"^zanto_ab: .*results.sqlite holds the games of another plan "
                                r"\(hash [0-9a-f]+, this plan's is [0-9a-f]+\); choose another "
                                r"--out folder\n$")
        self.assertEqual(rows(self.out), later)

    def test_an_interrupted_run_goes_on_where_it_stopped(self):
        plan = self.plan(support.fake_plan(games=2))
        runner = subprocess.Popen([support.ZANTO_AB, plan, "--out", self.out, "--jobs", "2"],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        def some_rows():
            try:
                return os.path.exists(os.path.join(self.out, "results.sqlite")) and rows(self.out)
            except sqlite3.OperationalError:  # the runner is still making the table
                return False

        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not some_rows():
            time.sleep(0.2)
        runner.send_signal(signal.SIGINT)
        output, error = runner.communicate(timeout=60)
        self.assertEqual(runner.returncode, 130, error)
        self.assertIn("zanto_ab: interrupted; the games played so far are kept", error)
        before = rows(self.out)
        self.assertTrue(0 < len(before) < 8)
        self.assertTrue(all(g["status"] == "ok" for g in before))
        status, output, error = support.run_ab(plan, "--out", self.out, "--quiet", "--jobs", "2")
        self.assertEqual(status, 0, error)
        after = rows(self.out)
        self.assertEqual(after[:len(before)], before)
        self.assertEqual(len(after), 8)
        self.assertEqual(len({(g["block"], g["variant"], g["side"]) for g in after}), 8)

    def test_the_stopping_rule_stops_at_the_first_look_that_decides(self):
        plan = self.plan(support.fake_plan(stop="[stop]\nmax_games = 10\nlooks = 5\n"))
        status, output, error = support.run_ab(plan, "--jobs", "2", "--out", self.out)
        self.assertEqual(status, 0, error)
        result = report(self.out)
        self.assertEqual(result["state"], "stopped by the stopping rule")
        sequential = result["comparisons"][0]["sequential"]
        self.assertEqual((sequential["look"], sequential["blocks"]), (0, 2))
        self.assertIn("at look 1 of 5", output)
        self.assertLess(len(rows(self.out)), 10 * 4)

    def test_the_null_run_compares_a_variant_with_itself(self):
        plan = self.plan(support.fake_plan(games=1))
        status, output, error = support.run_ab(plan, "--null", "--jobs", "2", "--quiet")
        self.assertEqual(status, 0, error)
        result = report(os.path.join(self.folder, "plan.ab-null"))
        self.assertEqual(list(result["variants"]), ["A", "A_again"])
        self.assertFalse(result["comparisons"][0]["significant"])
        self.assertIn("no difference found in 4 games", output)

    def test_a_command_that_does_not_start_stops_the_run(self):
        plan = self.plan(support.fake_plan(games=5, server="no_such_server_program {port}"))
        status, output, error = support.run_ab(plan, "--out", self.out, "--quiet")
        self.assertEqual(status, 1)
        self.assertEqual(error.count("\n"), 1, error)
        self.assertRegex(error, r"^zanto_ab: b00000-A-l \(try 1 of 2\): the server command was "
                                r"not found \(exit status 127\): .*no_such_server_program.*; "
                                r"logs in .*b00000-A-l-1\n$")
        self.assertEqual([g["status"] for g in rows(self.out)], ["failed"])
        self.assertEqual(report(self.out)["blocks"], 0)


if __name__ == "__main__":
    unittest.main()
