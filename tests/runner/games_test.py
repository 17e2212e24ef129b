"""One game through the runner's game player, against the fake server: the score read from
each kind of game log, and each way a game goes wrong recorded as a failure with its reason
and logs, never as a result."""

import os
import socket
import unittest

from zanto_ab import game, plan, run

import runner_support as support


def setup_for(folder, side="l", seed=4, server=None, ours=None, coach=None, timeout=20,
             opponent=None, team=None):
    text = support.fake_plan(variants={"A": 1})
    if timeout:
        text = f"game_timeout = {timeout}\n" + text
    data = plan.tomllib.loads(text)
    data["server"]["command"] = server or data["server"]["command"]
    data["ours"]["command"] = ours or data["ours"]["command"]
    data["opponent"]["command"] = opponent or data["opponent"]["command"]
    data["variants"]["A"]["coach"] = coach or data["variants"]["A"]["coach"]
    if team:
        data["ours"]["team"] = team
    parsed = plan.parse(data)
    return run.game_setup(parsed, folder, 0, "A", side, 1) | {"seed": seed}


class GameOutcomes(unittest.TestCase):
    def test_the_score_from_each_kind_of_game_log(self):
        # seed 4: left 1, right 1; the coached team (ours) gets one goal more.
        for log_format in ("text", "json", "gzip", "name"):
            with self.subTest(format=log_format):
                folder = support.temporary_folder(self)
                setup = setup_for(folder, server=support.fake_server(f"--format {log_format}"))
                row = game.play(setup)
                self.assertEqual(row["status"], "ok", row["reason"])
                self.assertEqual((row["score_ours"], row["score_opponent"]), (2, 1))
                self.assertEqual(row["exits"], {"server": 0, "ours": 0, "opponent": 0,
                                                "coach": 0})
                self.assertTrue(os.path.exists(row["logs"]["result"]))

    def test_sides_come_out_as_planned(self):
        # seed 5: left 2, right 1 before the bonus.
        for side, ours, theirs in (("l", 3, 1), ("r", 2, 2)):
            with self.subTest(side=side):
                row = game.play(setup_for(support.temporary_folder(self), side=side, seed=5))
                self.assertEqual((row["score_ours"], row["score_opponent"]), (ours, theirs))

    def test_failures(self):
        busy = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        busy.bind(("", 0))
        self.addCleanup(busy.close)
        taken = busy.getsockname()[1]
        cases = [
            ("server not found", dict(server="no_such_server_program {port}"), True,
             "the server command was not found (exit status 127)"),
            ("coach not found", dict(coach="no_such_coach_program {port}"), True,
             "the coach command was not found (exit status 127)"),
            ("port in use", dict(server=support.fake_server().replace("{port}", str(taken)) +
                                 " # {port}"), False,
             "the server exited with status 1 before it listened on port"),
            ("team never connects", dict(ours="sleep 30", timeout=3), False,
             "the ours never connected: it opened no socket in"),
            ("server never ends", dict(server=support.fake_server("--hang"), timeout=4), False,
             "the game did not end within 4 s"),
            ("server fails", dict(server=support.fake_server("--exit 2")), False,
             "the server exited with status 2"),
            ("coach fails", dict(coach=support.fake_coach(1, status=3)), False,
             "the coach exited with status 3"),
            ("game cut short", dict(server=support.fake_server("--unfinished")), False,
             "the game did not run to time_over"),
            ("team under another name", dict(ours=support.fake_team().replace("{team}", "Foo")),
             False, "the team on side l is Foo, not Ours: ours never connected as planned"),
        ]
        for name, options, fatal, reason in cases:
            with self.subTest(name):
                folder = support.temporary_folder(self)
                setup = setup_for(folder, **options)
                row = game.play(setup)
                self.assertEqual(row["status"], "failed")
                self.assertIn(reason, row["reason"])
                self.assertEqual(row["fatal"], fatal, row["reason"])
                self.assertIsNone(row["score_ours"])
                # The logs stay, and nothing the game started is left running.
                self.assertTrue(os.path.exists(row["logs"]["server"]))
                for process, status in row["exits"].items():
                    self.assertIsNotNone(status, process)


if __name__ == "__main__":
    unittest.main()
