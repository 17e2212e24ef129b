#!/usr/bin/python3
"""The yardstick of the runner's overhead: the practice games of bench/runner_overhead.sh's
plan, started directly two at a time, with nothing recorded and nothing reported.
Arguments: BIN_DIR BLOCKS OUT_DIR."""

import concurrent.futures
import os
import subprocess
import sys

bin_dir, blocks, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]


def play(game):
    block, variant, side = game
    folder = os.path.join(out, f"{block}-{variant}-{side}")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "coach.log"), "wb") as coach_log:
        server = subprocess.Popen(
            [os.path.join(bin_dir, "practice_server"), "--port", "0", "--synch", "--seed",
             str(block + 1), "--side", side, "--opponent", "Theirs", "--result",
             os.path.join(folder, "result.json"), "--players_tire", "on"],
            stdout=subprocess.PIPE, text=True)
        port = server.stdout.readline().split("listening on port ")[1].split()[0]
        coach = subprocess.run(
            [os.path.join(bin_dir, "tarvo_coach"), "--host", "localhost", "--port", port,
             "--team_name", "Ours", "--substitute_tired", variant], stdout=coach_log,
            stderr=subprocess.STDOUT)
        server.stdout.read()
        return server.wait(), coach.returncode


games = [(b, v, s) for b in range(blocks) for v in ("off", "on") for s in ("l", "r")]
with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
    statuses = list(pool.map(play, games))
if any(status != (0, 0) for status in statuses):
    sys.exit(f"runner_direct_games: a game failed: {statuses}")
