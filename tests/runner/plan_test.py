"""The plan's keys: the issue's example reads as written, defaults fill in, and each mistake
is named in one line before anything is played."""

import os
import unittest

from zanto_ab import plan

import runner_support as support

EXAMPLE = """
games = 200                  # pairs of games per variant; or a [stop] table for the stopping rule
seeds = [1, 2, 3]            # optional: the player-type seeds, used in turn
[server]
command = "rcssserver server::port={port} server::coach_port={trainer_port} server::olcoach_port={coach_port} player::random_seed={seed} server::game_log_dir={log_dir} server::text_log_dir={log_dir} server::synch_mode=true server::auto_mode=true"
[ours]
command = "./start.sh {host} {port} {team}"   # our players
[opponent]
command = "/path/to/other/start.sh {host} {port} {team}"
[variants.A]
coach = "tarvo_coach --host {host} --port {coach_port} --team_name {team} --substitute_tired off"
[variants.B]
coach = "tarvo_coach --host {host} --port {coach_port} --team_name {team} --substitute_tired on"
"""

PRACTICE = """
[server]
kind = "practice"
[variants.A]
coach = "tarvo_coach --port {coach_port} --team_name {team}"
"""


def parse(text):
    return plan.parse(plan.tomllib.loads(text), "p.toml")


class Plans(unittest.TestCase):
    def test_the_example_reads_as_written(self):
        parsed = parse(EXAMPLE)
        self.assertEqual(parsed["games"], 200)
        self.assertEqual(parsed["seeds"], [1, 2, 3])
        self.assertEqual(parsed["server"]["kind"], "rcssserver")
        self.assertEqual(list(parsed["variants"]), ["A", "B"])
        self.assertEqual((parsed["ours"]["team"], parsed["opponent"]["team"]), ("Ours", "Theirs"))
        self.assertIsNone(parsed["stop"])
        self.assertEqual([plan.seed_of(parsed, b) for b in range(4)], [1, 2, 3, 1])
        practice = parse("games = 3\n" + PRACTICE)
        self.assertEqual((practice["ours"]["command"], practice["opponent"]["command"]),
                         (None, None))
        self.assertEqual([plan.seed_of(practice, b) for b in range(3)], [1, 2, 3])
        stop = parse("[stop]\nmax_games = 400\nwidth = 0.2\n" + PRACTICE)["stop"]
        self.assertEqual(stop, {"max_games": 400, "looks": 5, "width": 0.2, "level": 0.95,
                                "boundary": "obrien-fleming"})

    def test_the_hash_follows_the_games_not_their_number(self):
        base = plan.plan_hash(parse(EXAMPLE))
        self.assertEqual(plan.plan_hash(parse(EXAMPLE.replace("games = 200", "games = 400"))),
                         base)
        self.assertNotEqual(plan.plan_hash(parse(EXAMPLE.replace("tired on", "tired off"))),
                            base)
        self.assertNotEqual(plan.plan_hash(plan.with_null_run(parse(EXAMPLE))), base)
        stop = "[stop]\nmax_games = 400\n" + PRACTICE
        self.assertNotEqual(plan.plan_hash(parse(stop)),
                            plan.plan_hash(parse(stop.replace("400", "500"))))

    def test_mistakes(self):
        cases = [
            ("games = 2\ngame = 3\n" + PRACTICE,
             "p.toml: unknown key game (expected one of: games, stop, seeds, server, ours, "
             "opponent, variants, game_timeout, host)"),
            ("games = 2\n" + PRACTICE.replace("kind =", "knd ="),
             "p.toml: unknown key [server] knd (expected one of: command, kind, options)"),
            ("games = 2\n" + PRACTICE.replace("coach =", "coach = \"x\"\ncoahc ="),
             "p.toml: unknown key [variants.A] coahc (expected one of: coach, ours)"),
            ("games = 2\n" + PRACTICE.replace("coach = ", "ours = "),
             "p.toml: missing key [variants.A] coach"),
            (PRACTICE, "p.toml: give either games = N (pairs per variant) or a [stop] table, "
                       "not neither"),
            ("games = 2\n[stop]\nmax_games = 4\n" + PRACTICE,
             "p.toml: give either games = N (pairs per variant) or a [stop] table, not both"),
            ("[stop]\nlooks = 4\n" + PRACTICE,
             "p.toml: missing key [stop] max_games (pairs per variant)"),
            ("[stop]\nmax_games = 4\nlooks = 3\n" + PRACTICE,
             "p.toml: [stop] looks must be from 1 to 2 (at least 2 pairs between looks)"),
            ("[stop]\nmax_games = 40\nboundary = \"haybittle\"\n" + PRACTICE,
             "p.toml: [stop] boundary must be one of obrien-fleming, pocock"),
            ("games = \"many\"\n" + PRACTICE, "p.toml: games must be an integer, not 'many'"),
            ("games = 0\n" + PRACTICE, "p.toml: games must be at least 1"),
            ("games = 2\nseeds = [1, -2]\n" + PRACTICE,
             "p.toml: seeds must be a list of whole numbers from 0 up"),
            ("games = 2\n[variants.A]\ncoach = \"c\"\n",
             "p.toml: missing key server (a [server] table)"),
            ("games = 2\n[server]\noptions = \"--synch\"\n[variants.A]\ncoach = \"c\"\n",
             "p.toml: missing key [server] command (or kind = \"practice\")"),
            ("games = 2\n[server]\ncommand = \"rcssserver\"\n[variants.A]\ncoach = \"c\"\n",
             "p.toml: [server] command must take {port}: the runner picks the ports and waits "
             "for the server to listen on it"),
            (EXAMPLE.replace("[ours]\ncommand", "[ours]\ncmd"),
             "p.toml: unknown key [ours] cmd (expected one of: command, team)"),
            (EXAMPLE.replace("{team}\"   # our", "{teamname}\"   # our"),
             "p.toml: [ours] command has an unknown placeholder {teamname} (known: {host}, "
             "{port}, {coach_port}, {trainer_port}, {team}, {seed}, {log_dir})"),
            (EXAMPLE.replace("[opponent]\ncommand = \"/path/to/other/start.sh {host} {port} "
                             "{team}\"\n", ""),
             "p.toml: missing table [opponent] with its command"),
            ("games = 2\n[ours]\nteam = \"Theirs\"\n" + PRACTICE,
             "p.toml: [ours] and [opponent] need different team names"),
            ("games = 2\n[server]\nkind = \"practice\"\n[variants]\n",
             "p.toml: [variants] names no variant"),
            ("games = 2\n" + PRACTICE.replace("kind = \"practice\"",
                                               "kind = \"practice\"\noptions = [\"{sed}\"]"),
             "p.toml: [server] options has an unknown placeholder {sed} (known: {host}, {port}, "
             "{coach_port}, {trainer_port}, {team}, {seed}, {log_dir})"),
            ("games = 2\n" + PRACTICE.replace("kind = \"practice\"", "kind = \"rcss\""),
             "p.toml: [server] kind must be \"practice\" or \"rcssserver\", not 'rcss'"),
        ]
        for text, message in cases:
            with self.subTest(message):
                with self.assertRaises(plan.PlanError) as raised:
                    parse(text)
                self.assertEqual(str(raised.exception), message)

    def test_the_program_says_it_in_one_line_and_plays_nothing(self):
        folder = support.temporary_folder(self)
        for text, message in (("games = 2\n" + PRACTICE.replace("kind =", "knd ="),
                               "unknown key [server] knd"),
                              ("games = [", "not valid TOML")):
            path = support.write(folder, "bad.toml", text)
            status, output, error = support.run_ab(path)
            self.assertEqual(status, 2)
            self.assertEqual(output, "")
            self.assertEqual(error.count("\n"), 1, error)
            self.assertTrue(error.startswith(f"zanto_ab: {path}: "), error)
            self.assertIn(message, error)
            self.assertFalse(os.path.exists(os.path.join(folder, "bad.ab")))
        status, output, error = support.run_ab(os.path.join(folder, "missing.toml"))
        self.assertEqual((status, error.count("\n")), (2, 1))
        self.assertIn("cannot read the plan: No such file or directory", error)


if __name__ == "__main__":
    unittest.main()
