"""The results database: one row per game played (each attempt), in SQLite."""

import json
import sqlite3
import time

SCHEMA = """
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS games (
  id INTEGER PRIMARY KEY,
  plan_hash TEXT NOT NULL,
  block INTEGER NOT NULL,
  variant TEXT NOT NULL,
  side TEXT NOT NULL CHECK (side IN ('l', 'r')),
  seed INTEGER NOT NULL,
  attempt INTEGER NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('ok', 'failed')),
  reason TEXT NOT NULL,
  score_ours INTEGER,
  score_opponent INTEGER,
  winner TEXT CHECK (winner IN ('ours', 'opponent', 'draw')),
  duration REAL NOT NULL,
  exits TEXT NOT NULL,
  stopped TEXT NOT NULL,
  logs TEXT NOT NULL,
  log_dir TEXT NOT NULL,
  host TEXT NOT NULL,
  finished_at REAL NOT NULL,
  UNIQUE (block, variant, side, attempt)
);
"""


class StoreError(Exception):
    pass


class Store:
    def __init__(self, path, plan_hash, plan):
        self.path = path
        self.plan_hash = plan_hash
        try:
            self.db = sqlite3.connect(path, isolation_level=None)
            # A row is safe once written even if the runner is killed; only a crash of the
            # whole machine may lose the last few, which are then played again.
            self.db.execute("PRAGMA journal_mode = WAL")
            self.db.execute("PRAGMA synchronous = NORMAL")
            self.db.executescript(SCHEMA)
            row = self.db.execute("SELECT value FROM meta WHERE key = 'plan_hash'").fetchone()
        except sqlite3.DatabaseError as error:
            raise StoreError(f"{path}: not a results database of zanto_ab ({error})")
        if row is None:
            self.db.execute("INSERT INTO meta VALUES ('plan_hash', ?), ('plan', ?)",
                            (plan_hash, json.dumps(plan, sort_keys=True)))
        elif row[0] != plan_hash:
            raise StoreError(f"{path} holds the games of another plan (hash {row[0]}, this "
                             f"plan's is {plan_hash}); choose another --out folder")

    def record(self, setup, row):
        winner = None
        if row["status"] == "ok":
            difference = row["score_ours"] - row["score_opponent"]
            winner = "ours" if difference > 0 else "opponent" if difference < 0 else "draw"
        self.db.execute(
            "INSERT OR REPLACE INTO games (plan_hash, block, variant, side, seed, attempt, "
            "status, reason, score_ours, score_opponent, winner, duration, exits, stopped, "
            "logs, log_dir, host, finished_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            (self.plan_hash, setup["block"], setup["variant"], setup["side"], setup["seed"],
             setup["attempt"], row["status"], row["reason"], row["score_ours"],
             row["score_opponent"], winner, row["duration"], json.dumps(row["exits"]),
             json.dumps(row["stopped"]), json.dumps(row["logs"]), setup["log_dir"],
             row["host"], time.time()))

    def rows(self):
        cursor = self.db.execute(
            "SELECT block, variant, side, seed, attempt, status, reason, score_ours, "
            "score_opponent, duration, host, log_dir FROM games ORDER BY block, variant, side, "
            "attempt")
        names = [column[0] for column in cursor.description]
        return [dict(zip(names, values)) for values in cursor.fetchall()]

    def close(self):
        self.db.close()
