"""Shared by the runner's tests: where the programs are, plans with the fake server, and a
way to run zanto_ab."""

import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FAKES = os.path.join(HERE, "fakes")
ZANTO_AB = os.environ.get("ZANTO_AB", "zanto_ab")
BIN_DIR = os.path.dirname(ZANTO_AB) if os.path.isabs(ZANTO_AB) else None
PYTHON = "/usr/bin/python3"


def fake_server(extra=""):
    return (f"{PYTHON} {FAKES}/fake_server.py --port {{port}} --log_dir {{log_dir}} "
            f"--seed {{seed}} {extra}").strip()


def fake_team(status=0):
    return f"{PYTHON} {FAKES}/fake_client.py {{host}} {{port}} '(init {{team}})' {status}"


def fake_coach(bonus=0, status=0):
    return (f"{PYTHON} {FAKES}/fake_client.py {{host}} {{port}} '(coach {{team}} {bonus})' "
            f"{status}")


def fake_plan(games=2, variants=None, server=None, stop=None, extra=""):
    """A plan for the fake server; variants maps a name to its coach's bonus goals."""
    variants = variants if variants is not None else {"A": 0, "B": 1}
    lines = ["host = \"127.0.0.1\"", extra, stop if stop else f"games = {games}",
             "[server]", f"command = \"{server or fake_server()}\"",
             "[ours]", f"command = \"{fake_team()}\"",
             "[opponent]", f"command = \"{fake_team()}\""]
    for name, bonus in variants.items():
        lines += [f"[variants.{name}]", f"coach = \"{fake_coach(bonus)}\""]
    return "\n".join(lines) + "\n"


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as file:
        file.write(text)
    return path


def run_ab(*args, timeout=300):
    """Runs zanto_ab; returns (status, standard output, standard error)."""
    done = subprocess.run([ZANTO_AB, *args], capture_output=True, text=True, timeout=timeout)
    return done.returncode, done.stdout, done.stderr


def temporary_folder(test):
    folder = tempfile.TemporaryDirectory(prefix="zanto_ab_test_")
    test.addCleanup(folder.cleanup)
    return folder.name
