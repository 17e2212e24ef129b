"""zanto_ab with the practice server and tarvo_coach: short games played locally two at a
time and on a real Dask cluster (a scheduler and two workers, each its own process) give the
same table; the HTML report shows its plots in a browser."""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

import runner_support as support

PLAN = """games = 1
seeds = [7]
[server]
kind = "practice"
options = "--param half_time=10 --players_tire on"
[variants.off]
coach = "tarvo_coach --host {host} --port {coach_port} --team_name {team} --substitute_tired off"
[variants.on]
coach = "tarvo_coach --host {host} --port {coach_port} --team_name {team} --substitute_tired on"
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def find_browser():
    for name in ("chromium", "chromium-browser"):
        if shutil.which(name):
            return shutil.which(name)
    return None


class Cluster:
    """A Dask scheduler and two single-thread workers, started as separate processes."""

    def __init__(self, folder):
        self.processes = []
        port = free_port()
        self.address = f"tcp://127.0.0.1:{port}"
        log = open(os.path.join(folder, "dask.log"), "w")
        bin_dir = os.path.dirname(sys.executable)
        self.processes.append(subprocess.Popen(
            [sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
             "--port", str(port), "--dashboard-address", ":0", "--no-show"],
            stdout=log, stderr=subprocess.STDOUT, cwd=folder))
        for index in range(2):
            self.processes.append(subprocess.Popen(
                [sys.executable, "-m", "distributed.cli.dask_worker", self.address,
                 "--nthreads", "1", "--nworkers", "1", "--no-nanny", "--dashboard-address",
                 ":0", "--local-directory", os.path.join(folder, f"worker{index}")],
                stdout=log, stderr=subprocess.STDOUT, cwd=folder))
        log.close()
        self.log = os.path.join(folder, "dask.log")

    def wait_for_workers(self, count, timeout=180):
        from distributed import Client
        client = Client(self.address, timeout="30s")
        try:
            client.wait_for_workers(count, timeout=timeout)
        finally:
            client.close()

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def scores(out):
    import sqlite3
    db = sqlite3.connect(os.path.join(out, "results.sqlite"))
    try:
        return db.execute("SELECT block, variant, side, seed, status, score_ours, score_opponent, "
                          "winner FROM games ORDER BY block, variant, side, attempt").fetchall()
    finally:
        db.close()


def summary(out):
    with open(os.path.join(out, "report.json")) as file:
        report = json.load(file)
    for comparison in report["comparisons"]:
        comparison.pop("running")
    return report["variants"], report["comparisons"]


class PracticeRuns(unittest.TestCase):
    def test_local_and_dask_give_the_same_table_and_the_report_shows(self):
        folder = support.temporary_folder(self)
        plan = support.write(folder, "tired.toml", PLAN)
        local = os.path.join(folder, "local")
        status, local_output, error = support.run_ab(plan, "--jobs", "2", "--out", local)
        self.assertEqual(status, 0, error)
        self.assertIn("on vs off over 1 seeds, 4 games", local_output)
        with open(os.path.join(local, "games", "b00000-on-l-1", "result.json")) as file:
            result = json.load(file)
        self.assertTrue(result["over"])
        self.assertEqual((result["l"]["name"], result["r"]["name"]), ("Ours", "Theirs"))
        self.assertTrue(result["l"]["coach"])

        cluster = Cluster(folder)
        self.addCleanup(cluster.stop)
        cluster.wait_for_workers(2)
        remote = os.path.join(folder, "dask")
        status, dask_output, error = support.run_ab(plan, "--scheduler", cluster.address,
                                                    "--out", remote)
        with open(cluster.log) as log:
            self.assertEqual(status, 0, error + log.read()[-3000:])
        self.assertEqual(len(scores(local)), 4)
        self.assertEqual(scores(remote), scores(local))
        self.assertEqual(summary(remote), summary(local))
        table = lambda text: text.split("report:")[0]
        self.assertEqual(table(dask_output), table(local_output))

        browser = find_browser()
        if browser is None:
            self.skipTest("no chromium on this machine")
        profile = tempfile.mkdtemp(prefix="zanto_ab_browser_")
        self.addCleanup(shutil.rmtree, profile, True)
        page = subprocess.run(
            [browser, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             f"--user-data-dir={profile}", "--virtual-time-budget=5000", "--dump-dom",
             "file://" + os.path.join(local, "report.html")],
            capture_output=True, text=True, timeout=120).stdout
        self.assertIn('data-images-loaded="2"', page)
        self.assertEqual(len(re.findall(r"<img [^>]*src=\"data:image/png;base64,", page)), 2)
        self.assertIn("no difference found in 4 games", page)
        self.assertRegex(page, r'<pre id="table">[^<]*on vs off over 1 seeds, 4 games')


if __name__ == "__main__":
    unittest.main()
