"""Reads how a game ended: the practice server's result line, or a real server's game log."""

import glob
import gzip
import json
import os
import re


class Outcome:
    """The final score by side, the team names and whether the game ran to time_over."""

    def __init__(self, left, right, score_left, score_right, complete, source):
        self.names = {"l": left, "r": right}
        self.scores = {"l": score_left, "r": score_right}
        self.complete = complete
        self.source = source


class OutcomeError(Exception):
    pass


_TEAM_LINE = re.compile(r"^\(team\s+(\d+)\s+(\S+)\s+(\S+)\s+(\d+)\s+(\d+)")
_PLAYMODE_LINE = re.compile(r"^\(playmode\s+(\d+)\s+(\S+)\)")
# rcssserver names its game log YYYYMMDDhhmmss-LEFT_SCORE-vs-RIGHT_SCORE.rcg, with the
# penalty score after the score when there was a shoot-out.
_FILE_NAME = re.compile(r"(?:^|-)(?P<l>[^-]+?)_(?P<sl>\d+)(?:_\d+)?-vs-(?P<r>.+?)_(?P<sr>\d+)"
                        r"(?:_\d+)?\.rcg(?:\.gz)?$")


def practice_result(path):
    try:
        with open(path) as file:
            data = json.loads(file.read())
        return Outcome(data["l"]["name"], data["r"]["name"], int(data["l"]["score"]),
                       int(data["r"]["score"]), bool(data["over"]), os.path.basename(path))
    except FileNotFoundError:
        raise OutcomeError("the practice server wrote no result")
    except (OSError, ValueError, KeyError, TypeError) as error:
        raise OutcomeError(f"unreadable result {path}: {error}")


def game_log(log_dir):
    """The game log the server wrote in log_dir (text or JSON, plain or gzipped)."""
    logs = sorted(glob.glob(os.path.join(glob.escape(log_dir), "**", "*.rcg*"), recursive=True),
                  key=os.path.getmtime)
    logs = [log for log in logs if log.endswith((".rcg", ".rcg.gz"))]
    if not logs:
        raise OutcomeError("the server wrote no game log (*.rcg) in the game's folder: does its "
                           "command take {log_dir}?")
    return read_game_log(logs[-1])


def read_game_log(path):
    opener = gzip.open if path.endswith(".gz") else open
    try:
        with opener(path, "rt", errors="replace") as file:
            text = file.read()
    except (OSError, EOFError) as error:
        raise OutcomeError(f"unreadable game log {path}: {error}")
    outcome = None
    if text.lstrip().startswith("["):
        outcome = _json_log(text, path)
    elif text.startswith("ULG"):
        outcome = _text_log(text, path)
    if outcome is None:
        match = _FILE_NAME.search(os.path.basename(path))
        if not match:
            raise OutcomeError(f"no score in the game log {path}")
        # The name is written at the end: a log so named is a finished game.
        outcome = Outcome(match["l"], match["r"], int(match["sl"]), int(match["sr"]), True,
                          os.path.basename(path))
    return outcome


def _text_log(text, path):
    team = None
    mode = None
    for line in text.splitlines():
        if line.startswith("(team "):
            team = _TEAM_LINE.match(line) or team
        elif line.startswith("(playmode "):
            found = _PLAYMODE_LINE.match(line)
            mode = found.group(2) if found else mode
    if team is None:
        return None
    return Outcome(team.group(2), team.group(3), int(team.group(4)), int(team.group(5)),
                   mode == "time_over", os.path.basename(path))


def _json_log(text, path):
    try:
        entries = json.loads(text)
    except ValueError:
        # A server stopped while writing leaves the list open.
        return None
    team = None
    mode = None
    for entry in entries:
        if isinstance(entry, dict):
            team = entry.get("team", team)
            mode = entry.get("playmode", {}).get("mode", mode) if "playmode" in entry else mode
    if not team:
        return None
    return Outcome(team["l"]["name"], team["r"]["name"], int(team["l"]["score"]),
                   int(team["r"]["score"]), mode == "time_over", os.path.basename(path))
