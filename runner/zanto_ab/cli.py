"""zanto_ab PLAN.toml: plays the plan's paired games and says whether a variant wins more."""

import argparse
import os
import signal
import sys
import time

from . import analysis, game, report, run
from . import plan as plans
from .store import Store, StoreError


class Progress:
    """One line: games done, games failed, time left and the current estimate. Redrawn in
    place on a terminal; elsewhere written every few seconds."""

    def __init__(self, stream, quiet=False):
        self.stream = stream
        self.quiet = quiet
        self.tty = stream.isatty()
        self.last = 0.0
        self.started = time.monotonic()
        self.finished_here = 0

    def start(self, runner):
        self.started = time.monotonic()
        self.draw(runner, force=True)

    def update(self, runner, setup, row):
        self.finished_here += 1
        if row["status"] != "ok" and not self.quiet:
            self.clear()
            print(f"zanto_ab: {setup['name']} try {setup['attempt']} failed: {row['reason']}",
                  file=self.stream)
        self.draw(runner)

    def clear(self):
        if self.tty:
            self.stream.write("\r\033[K")

    def line(self, runner):
        per_block = 2 * len(runner.variants)
        target = runner.target() * per_block
        ok = sum(1 for r in runner.rows if r["status"] == "ok")
        failed = sum(1 for r in runner.rows if r["status"] != "ok")
        blocks = analysis.Blocks(runner.rows, runner.variants)
        counted = len(blocks.settled_complete()) * per_block
        left = max(0, target - counted)
        elapsed = time.monotonic() - self.started
        eta = "?"
        if self.finished_here and left:
            seconds = elapsed / self.finished_here * left
            eta = f"{int(seconds // 3600)}h{int(seconds % 3600 // 60):02d}m" if seconds >= 3600 \
                else f"{int(seconds // 60)}m{int(seconds % 60):02d}s"
        width = 24
        filled = min(width, int(width * counted / target)) if target else width
        bar = "#" * filled + "." * (width - filled)
        estimate = ""
        if len(runner.variants) > 1:
            result = analysis.analyse(runner.rows, runner.plan)
            c = result["comparisons"][0]
            if c["blocks"] >= 2:
                g = c["goal_difference"]
                estimate = (f", {c['variant']}-{c['baseline']}: {g['estimate']:+.2f} ± "
                            f"{g['half']:.2f} goals/game")
        return (f"[{bar}] {ok} games done ({counted}/{target} counted), {failed} failed, "
                f"{'done' if not left or runner.stopped_by_rule else eta + ' left'}{estimate}")

    def draw(self, runner, force=False):
        if self.quiet:
            return
        now = time.monotonic()
        if not self.tty and not force and now - self.last < 5:
            return
        self.last = now
        self.clear()
        self.stream.write(self.line(runner) + ("" if self.tty else "\n"))
        self.stream.flush()

    def finish(self, runner):
        if not self.quiet:
            self.draw(runner, force=True)
            if self.tty:
                self.stream.write("\n")


def arguments(argv):
    parser = argparse.ArgumentParser(
        prog="zanto_ab", description="Plays paired games of the plan's variants against one "
        "opponent (same seeds, both sides) and says whether one wins more.")
    parser.add_argument("plan", help="the plan, a TOML file")
    parser.add_argument("--jobs", type=int, default=1, help="games played at once on this "
                        "machine (default 1)")
    parser.add_argument("--scheduler", metavar="ADDRESS", help="play the games on this Dask "
                        "cluster instead, one task per game (e.g. tcp://host:8786)")
    parser.add_argument("--out", metavar="DIR", help="folder of the database, the games' logs "
                        "and the reports (default: PLAN's name with .ab, beside it)")
    parser.add_argument("--null", action="store_true", help="the A-against-A run: the first "
                        "variant against a copy of itself, which must show no difference")
    parser.add_argument("--quiet", action="store_true", help="no progress line")
    arguments = parser.parse_args(argv)
    if arguments.jobs < 1:
        parser.error("--jobs must be at least 1")
    return arguments


def failed_games(rows):
    return [{"name": run.game_name(r["block"], r["variant"], r["side"]), "attempt": r["attempt"],
             "reason": r["reason"], "log_dir": r["log_dir"], "host": r["host"]}
            for r in rows if r["status"] != "ok"]


def write_reports(runner, plan_path, plan_hash, out_dir, state):
    result = analysis.analyse(runner.rows, runner.plan)
    header = (f"zanto_ab {plan_path}: {result['blocks']} seeds x {len(runner.variants)} "
              f"variants x 2 sides")
    text = report.table(result, header)
    rows = runner.rows
    extra = {"plan": plan_path, "plan_hash": plan_hash, "state": state,
             "games_ok": sum(1 for r in rows if r["status"] == "ok"),
             "games_failed": sum(1 for r in rows if r["status"] != "ok"),
             "failed_games": failed_games(rows), "null_run": bool(runner.plan.get("null_run"))}
    report.write_json(os.path.join(out_dir, "report.json"), result, extra)
    report.write_html(os.path.join(out_dir, "report.html"), result, extra, text)
    return text


def interrupt(signal_number, frame):
    raise KeyboardInterrupt


def main(argv=None, bin_dir=None):
    # Stopped by a signal, it stops its games too: they run in process groups of their own.
    signal.signal(signal.SIGTERM, interrupt)
    signal.signal(signal.SIGHUP, interrupt)
    args = arguments(sys.argv[1:] if argv is None else argv)
    try:
        plan = plans.load(args.plan)
    except plans.PlanError as error:
        print(f"zanto_ab: {error}", file=sys.stderr)
        return 2
    if args.null:
        plan = plans.with_null_run(plan)
    plan_hash = plans.plan_hash(plan)
    stem = os.path.splitext(os.path.abspath(args.plan))[0]
    out_dir = os.path.abspath(args.out or stem + (".ab-null" if args.null else ".ab"))
    try:
        os.makedirs(out_dir, exist_ok=True)
        store = Store(os.path.join(out_dir, "results.sqlite"), plan_hash, plan)
    except (OSError, StoreError) as error:
        print(f"zanto_ab: {error}", file=sys.stderr)
        return 2
    practice_server = None
    if bin_dir and os.access(os.path.join(bin_dir, "practice_server"), os.X_OK):
        practice_server = os.path.join(bin_dir, "practice_server")
    progress = Progress(sys.stderr, args.quiet)
    runner = run.Runner(plan, out_dir, store, progress, bin_dir, practice_server)
    status = 0
    state = "complete"
    pool = None
    try:
        pool = (run.DaskPool(args.scheduler, out_dir) if args.scheduler
                else run.LocalPool(args.jobs))
        runner.run(pool)
        if runner.stopped_by_rule:
            state = "stopped by the stopping rule"
    except run.RunStopped as stopped:
        progress.clear()
        print(f"zanto_ab: {stopped}", file=sys.stderr)
        state = "stopped: " + str(stopped)
        status = 1
        if pool is not None:
            runner.drain(pool)
    except KeyboardInterrupt:
        game.ABORT.set()
        progress.clear()
        print("zanto_ab: interrupted; the games played so far are kept, run again to go on",
              file=sys.stderr)
        state = "interrupted"
        status = 130
        if pool is not None:
            runner.drain(pool)
    finally:
        if pool is not None:
            pool.close()
    text = write_reports(runner, args.plan, plan_hash, out_dir, state)
    store.close()
    print(text)
    print(f"report: {os.path.join(out_dir, 'report.html')} (JSON: report.json, database: "
          "results.sqlite)")
    return status
