"""The driver: works out which games are still to play, hands them to the local pool or the
Dask cluster, records every result as it comes, and stops at the target or the stopping rule."""

import concurrent.futures
import os
import time
import zipfile

from . import analysis, game, stats
from . import plan as plan_module
from .analysis import MAX_ATTEMPTS, SIDES

# Games that failed one after the other before the run gives up: more than a few blocks'
# worth (each game tried twice) says the plan, not luck, is at fault.
BLOCKS_FAILING_IN_A_ROW = 1.5


class RunStopped(Exception):
    """The run cannot go on; the message is the one line the user sees."""


def game_name(block, variant, side):
    return f"b{block:05d}-{variant}-{side}"


def game_setup(plan, out_dir, block, variant, side, attempt, bin_dir=None, practice_server=None):
    """Everything a game needs, in plain values that travel to a Dask worker."""
    name = game_name(block, variant, side)
    return {
        "name": name, "block": block, "variant": variant, "side": side,
        "seed": plan_module.seed_of(plan, block), "attempt": attempt,
        "kind": plan["server"]["kind"], "server": plan["server"]["command"],
        "options": plan["server"]["options"],
        "ours": plan["variants"][variant]["ours"] or plan["ours"]["command"],
        "opponent": plan["opponent"]["command"], "coach": plan["variants"][variant]["coach"],
        "ours_team": plan["ours"]["team"], "opponent_team": plan["opponent"]["team"],
        "host": plan["host"], "timeout": plan["game_timeout"],
        "log_dir": os.path.join(out_dir, "games", f"{name}-{attempt}"),
        "bin_dir": bin_dir, "practice_server": practice_server,
    }


class LocalPool:
    def __init__(self, jobs):
        self.capacity = jobs
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)
        self.running = {}

    def submit(self, setup):
        self.running[self.pool.submit(game.play, setup)] = setup

    def wait_one(self):
        done, _ = concurrent.futures.wait(self.running, return_when="FIRST_COMPLETED")
        future = next(iter(done))
        setup = self.running.pop(future)
        try:
            return setup, future.result()
        except Exception as error:  # a fault of the runner itself must not lose the game
            return setup, failed_row(f"the runner failed: {error!r}")

    def close(self):
        self.pool.shutdown(wait=True)


class DaskPool:
    """One task per game on an existing cluster; the workers get this package from here."""

    def __init__(self, address, out_dir):
        try:
            from distributed import Client, as_completed
        except ImportError:
            raise RunStopped("--scheduler needs python3-distributed (apt-get install "
                             "python3-distributed)")
        try:
            self.client = Client(address, timeout="20s")
        except (OSError, TimeoutError) as error:
            raise RunStopped(f"cannot reach the Dask scheduler at {address}: {error}")
        package = os.path.join(out_dir, "zanto_ab.zip")
        here = os.path.dirname(os.path.abspath(__file__))
        with zipfile.ZipFile(package, "w") as archive:
            for name in sorted(os.listdir(here)):
                if name.endswith(".py"):
                    archive.write(os.path.join(here, name), os.path.join("zanto_ab", name))
        self.client.upload_file(package)
        self.capacity = max(1, sum(self.client.nthreads().values()))
        self.completed = as_completed()
        self.running = {}

    def submit(self, setup):
        future = self.client.submit(game.play, setup, pure=False,
                                    key=f"zanto_ab-{setup['name']}-{setup['attempt']}-"
                                        f"{time.time_ns()}")
        self.running[future.key] = setup
        self.completed.add(future)

    def wait_one(self):
        try:
            future = next(self.completed)
        except Exception as error:
            raise RunStopped(f"lost the Dask cluster: {error!r}")
        setup = self.running.pop(future.key)
        try:
            return setup, future.result()
        except Exception as error:
            return setup, failed_row(f"the game's task failed on the cluster: {error!r}")

    def close(self):
        self.client.close()


def failed_row(reason):
    return {"status": "failed", "reason": reason, "fatal": False, "duration": 0.0,
            "score_ours": None, "score_opponent": None, "exits": {}, "stopped": [], "logs": {},
            "host": ""}


class Runner:
    def __init__(self, plan, out_dir, store, progress, bin_dir=None, practice_server=None):
        self.plan = plan
        self.out_dir = out_dir
        self.store = store
        self.progress = progress
        self.bin_dir = bin_dir
        self.practice_server = practice_server
        self.variants = list(plan["variants"])
        self.rows = store.rows()
        self.blocks = analysis.Blocks(self.rows, self.variants)
        self.running = set()
        self.failures_in_a_row = 0
        self.stopped_by_rule = False
        self.looked = set()

    def setup(self, block, variant, side, attempt):
        return game_setup(self.plan, self.out_dir, block, variant, side, attempt, self.bin_dir,
                         self.practice_server)

    def target(self):
        return self.plan["games"]

    def next_games(self):
        """The games to start now, in block order: enough open blocks to reach the target."""
        wanted = []
        counted = 0
        block = 0
        while counted < self.target():
            if self.blocks.complete(block):
                counted += 1
            elif not self.blocks.lost(block):
                counted += 1
                for variant in self.variants:
                    for side in SIDES:
                        key = (block, variant, side)
                        if key in self.blocks.ok or key in self.running:
                            continue
                        wanted.append((key, self.blocks.failures.get(key, 0) + 1))
            block += 1
        return wanted

    def record(self, setup, row):
        self.store.record(setup, row)
        stored = {"block": setup["block"], "variant": setup["variant"], "side": setup["side"],
                  "seed": setup["seed"], "attempt": setup["attempt"], "status": row["status"],
                  "reason": row["reason"], "score_ours": row["score_ours"],
                  "score_opponent": row["score_opponent"], "duration": row["duration"],
                  "host": row["host"], "log_dir": setup["log_dir"]}
        self.rows.append(stored)
        self.blocks = analysis.Blocks(self.rows, self.variants)

    def failure_limit(self, pool):
        games_per_block = 2 * len(self.variants)
        return int(BLOCKS_FAILING_IN_A_ROW * 2 * games_per_block) + pool.capacity

    def finish_one(self, pool):
        setup, row = pool.wait_one()
        self.running.discard((setup["block"], setup["variant"], setup["side"]))
        if row["status"] == "interrupted":
            return setup, None  # neither a result nor a failure: played again next time
        self.record(setup, row)
        return setup, row

    def drain(self, pool):
        """Records the games still running, so that none is lost when the run stops."""
        while self.running:
            setup, row = self.finish_one(pool)
            if row is not None:
                self.progress.update(self, setup, row)

    def check_stop(self):
        stop = self.plan["stop"]
        if stop is None:
            return
        settled = len(self.blocks.settled_complete())
        points = stats.look_points(stop["max_games"], stop["looks"])
        if not any(p <= settled and p not in self.looked for p in points):
            return
        self.looked.update(p for p in points if p <= settled)
        report = analysis.analyse(self.rows, self.plan)
        if analysis.stop_reached(report, self.plan):
            self.stopped_by_rule = True

    def run(self, pool):
        self.check_stop()
        self.progress.start(self)
        try:
            while True:
                if not self.stopped_by_rule:
                    for (key, attempt) in self.next_games():
                        if len(self.running) >= pool.capacity:
                            break
                        pool.submit(self.setup(*key, attempt))
                        self.running.add(key)
                if not self.running:
                    break
                setup, row = self.finish_one(pool)
                if row is None:
                    continue
                self.progress.update(self, setup, row)
                if row["status"] == "ok":
                    self.failures_in_a_row = 0
                else:
                    self.failures_in_a_row += 1
                    where = f"{setup['name']} (try {setup['attempt']} of {MAX_ATTEMPTS})"
                    if row.get("fatal"):
                        raise RunStopped(f"{where}: {row['reason']}; logs in {setup['log_dir']}")
                    if self.failures_in_a_row >= self.failure_limit(pool):
                        raise RunStopped(f"{self.failures_in_a_row} games failed in a row; "
                                         f"the last, {where}: {row['reason']}; logs in "
                                         f"{setup['log_dir']}")
                self.check_stop()
        finally:
            self.progress.finish(self)
